// AppOptions: the application's command line, parsed into plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The largest --seed: seeds stay exact in the JSON report whoever reads it.
inline constexpr unsigned long long kMaxSeed = 4294967295ULL;

struct AppOptions {
    bool headless = false;
    bool window = false;  ///< --window: no display is an error instead of a headless run
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string scene;  ///< empty: build index 0
    std::string assetsDir;
    std::string dataDir;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::uint64_t seed = 1;
    bool demo = false;
    std::string inputScript;
    std::string screenshot;
    std::string report;
    std::string audioOut;
    bool verbose = false;
};

struct ParseResult {
    AppOptions options;
    int exitCode = -1;    ///< >= 0: stop now with this code (help, bad arguments)
    std::string message;  ///< what to print when stopping
};

/// Parses argv; bad arguments give a usage message and exit code 2, and so do a missing build
/// list, an unknown scene and a screenshot name that is not .png (one line naming the fault).
ParseResult ParseOptions(int argc, const char* const* argv);
/// The usage text, for the README and --help.
std::string Usage();

}  // namespace app

/*
 * Turns argv into an AppOptions and a verdict. Define binds the options to variables and attaches
 * the checks that need one option's text; ParseOptions runs the CLI11 parse, then splits the size
 * text, and last calls CheckTogether for what depends on the assets folder. Each stage reads
 * values the stage before it has filled, so the order is fixed. Usage runs the same Define on
 * throwaway values, which keeps the help text in step with the parser. The caller may go on with
 * the run only while exitCode is still negative.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "app/OptionChecks.h"

namespace app {
namespace {

// CLI11's own number checks print the whole range of a double; these say what is wanted.
CLI::Validator WholeAboveZero() {
    return CLI::Validator(
        [](std::string& text) {
            // Parsed wider than the int field it guards, so 3000000000 is read correctly and then
            // refused by the INT_MAX comparison. The end pointer refuses trailing text: "12x"
            // stops at the x.
            long long value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (ec != std::errc() || ptr != end || value <= 0 || value > INT_MAX) {
                return "must be a whole number above 0, not '" + text + "'";
            }
            return std::string();
        },
        "N");
}

CLI::Validator SecondsAboveZero() {
    return CLI::Validator(
        [](std::string& text) {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // strtod also reads "inf" and "nan" and turns 1e999 into infinity, hence isfinite;
            // "5s" fails because the end pointer stops before the s.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) ||
                value <= 0.0) {
                return "must be a number of seconds above 0, not '" + text + "'";
            }
            return std::string();
        },
        "S");
}

CLI::Validator SeedInRange() {
    return CLI::Validator(
        [](std::string& text) {
            unsigned long long value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // For an unsigned type from_chars takes no minus sign, so "-1" is an error and does
            // not wrap to a huge seed. Zero is a valid seed.
            if (ec != std::errc() || ptr != end || value > kMaxSeed) {
                return "must be a whole number from 0 to " + std::to_string(kMaxSeed) + ", not '" +
                       text + "'";
            }
            return std::string();
        },
        "N");
}

// CLI11 keeps references to o and size and writes them during parse, so both must still exist when
// the caller parses.
void Define(CLI::App& cli, AppOptions& o, std::string& size) {
    auto* headless =
        cli.add_flag("--headless", o.headless, "No window, no audio device, simulated clock");
    cli.add_flag("--window", o.window,
                 "Insist on a window: exit 1 when there is no display (else the run goes headless)")
        ->excludes(headless);
    cli.add_option("--frames", o.frames, "Run this many frames, then exit")
        ->check(WholeAboveZero());
    cli.add_option("--seconds", o.seconds, "Run this many seconds of (simulated) time, then exit")
        ->check(SecondsAboveZero());
    cli.add_option("--scene", o.scene, "Start in this scene instead of build index 0");
    cli.add_option("--assets", o.assetsDir, "Use another assets folder")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", o.dataDir, "Keep preferences and caches in this folder");
    // Taken as text because one argument fills two fields; ParseOptions splits it after the parse.
    cli.add_option("--size", size, "Window or offscreen size, WxH (default 1280x720)");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    cli.add_option("--seed", o.seed, "Seed of the random source, 0 to 4294967295 (repeatable runs)")
        ->check(SeedInRange());
    cli.add_flag("--demo", o.demo, "An autopilot plays");
    cli.add_option("--input", o.inputScript, "Replay a recorded input script")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG (a .png name)");
    cli.add_option("--report", o.report, "Write a JSON summary of the run");
    cli.add_option("--audio-out", o.audioOut, "Write the audio mix to a WAV file");
    cli.add_flag("--verbose", o.verbose, "Log debug lines too");
}

}  // namespace

std::string Usage() {
    CLI::App cli("Lanerunner: an endless-highway driving game", "lanerunner");
    AppOptions o;
    std::string size;
    Define(cli, o, size);
    return cli.help();
}

namespace {

/// The checks that read the assets folder or compare options; empty when all is well.
std::string CheckTogether(AppOptions& o) {
    // The resolved folder serves these checks only; o.assetsDir keeps what was given, possibly
    // empty.
    std::string assets = ResolveAssetsDir(o.assetsDir);
    // All three checks run before the loop starts, and the first problem in list order is
    // reported, so a missing build list comes before an unknown scene.
    for (std::string problem : {CheckBuildList(assets, !o.assetsDir.empty()),
                                CheckScene(assets, o.scene), CheckScreenshotName(o.screenshot)}) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult r;
    CLI::App cli("Lanerunner: an endless-highway driving game", "lanerunner");
    std::string size;
    Define(cli, r.options, size);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.exitCode = 0;
        r.message = cli.help();
        return r;
    } catch (const CLI::ParseError& e) {
        r.exitCode = 2;
        r.message = std::string("lanerunner: ") + e.what() + "\n\n" + cli.help();
        return r;
    }
    if (!size.empty()) {
        std::smatch m;
        // At most five digits a side keeps std::stoi below from overflowing. The x must be lower
        // case and nothing may surround the numbers.
        static const std::regex pattern("^([0-9]{2,5})x([0-9]{2,5})$");
        if (!std::regex_match(size, m, pattern)) {
            r.exitCode = 2;
            r.message = "lanerunner: --size must look like 1280x720\n\n" + cli.help();
            return r;
        }
        r.options.width = std::stoi(m[1]);
        r.options.height = std::stoi(m[2]);
        // The pattern still lets through sizes such as 10x10 or 99999x720; both stop here.
        if (r.options.width < 16 || r.options.height < 16 || r.options.width > 16384 ||
            r.options.height > 16384) {
            r.exitCode = 2;
            r.message = "lanerunner: --size must be between 16x16 and 16384x16384\n";
            return r;
        }
    }
    // On success exitCode stays -1 and the message stays empty.
    if (std::string problem = CheckTogether(r.options); !problem.empty()) {
        r.exitCode = 2;
        r.message = "lanerunner: " + problem + "\n";
    }
    return r;
}

}  // namespace app

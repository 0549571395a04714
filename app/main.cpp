// lanerunner: the game's executable.
#include <cstdio>

#include "app/AppOptions.h"
#include "app/Runner.h"
#include "engine/audio/AudioLibraryLog.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (parsed.exitCode >= 0) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    if (!parsed.options.verbose) {
        engine::QuietOpenAlLog();  // before any thread starts: it sets an environment variable
    }
    app::Runner runner(parsed.options);
    return runner.Run();
}

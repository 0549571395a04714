// lanerunner: the game's executable.
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AppOptions.h"
#include "app/Runner.h"
#include "engine/audio/AudioLibraryLog.h"

namespace {

// The software GL driver allocates and frees megabytes of vertex and bin memory in every
// frame. With the allocator's defaults each free at the top of the heap is handed back to the
// system and the next frame faults the same pages in again (tens of heap resizes a frame, a
// fifth of the main thread's time). The heap keeps its high-water mark instead; only blocks of
// 32 MB and more get mappings of their own.
void KeepHeapBetweenFrames() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    KeepHeapBetweenFrames();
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

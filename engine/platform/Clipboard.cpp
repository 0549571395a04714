/*
 * Reads and writes the system clipboard through SDL while video is initialised, with a
 * mutex-guarded copy in memory as the fallback.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ClipboardState {
    std::mutex mutex;
    std::string text;
};

ClipboardState& State() {
    static ClipboardState* state = new ClipboardState();
    return *state;
}

bool SystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void Clipboard::Set(std::string_view text) {
    std::string copy(text);
    if (SystemClipboard() && SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warning("Clipboard: the system clipboard refused the text ({})", SDL_GetError());
    }
    // The copy is stored whether or not SDL took the text, so Get can still return it once video
    // is down.
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    s.text = std::move(copy);
}

std::string Clipboard::Get() {
    if (SystemClipboard()) {
        char* text = SDL_GetClipboardText();
        if (text != nullptr) {
            // SDL allocates the returned text, so it is copied and then released with SDL_free.
            std::string result(text);
            SDL_free(text);
            return result;
        }
    }
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    return s.text;
}

}  // namespace engine

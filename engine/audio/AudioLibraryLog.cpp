#include "engine/audio/AudioLibraryLog.h"

#include <dlfcn.h>

#include <cstdlib>

namespace engine {
namespace {

// The shape of ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietOpenAlLog() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // 0 keeps a level the user set
}

AlsaErrorsMuted::AlsaErrorsMuted() {
    library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library_) {
        return;
    }
    setHandler_ = dlsym(library_, "snd_lib_error_set_handler");
    if (setHandler_) {
        reinterpret_cast<AlsaSetHandler>(setHandler_)(&DropAlsaError);
    }
}

AlsaErrorsMuted::~AlsaErrorsMuted() {
    if (setHandler_) {
        // Null restores ALSA's own handler: errors of a device that did open are worth seeing.
        reinterpret_cast<AlsaSetHandler>(setHandler_)(nullptr);
    }
    if (library_) {
        dlclose(library_);
    }
}

}  // namespace engine

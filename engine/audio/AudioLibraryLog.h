// AudioLibraryLog: keeps the sound libraries' own error lines (ALSA's, OpenAL Soft's) off the
// console when the default device is probed on a machine without one; the audio system's one
// line says what was found instead. --verbose lets them through.
#pragma once

namespace engine {

/// OpenAL Soft reads its log level once, from the environment, on its first call: this sets it
/// to "none" unless the user chose a level. Call at start, before any other thread runs (it
/// changes the environment).
void QuietOpenAlLog();

/// While it lives, ALSA's error lines are dropped. libasound is looked up at run time (OpenAL
/// Soft loads it the same way), so without it nothing is done.
class AlsaErrorsMuted {
public:
    AlsaErrorsMuted();
    ~AlsaErrorsMuted();
    AlsaErrorsMuted(const AlsaErrorsMuted&) = delete;
    AlsaErrorsMuted& operator=(const AlsaErrorsMuted&) = delete;

private:
    void* library_ = nullptr;
    void* setHandler_ = nullptr;
};

}  // namespace engine

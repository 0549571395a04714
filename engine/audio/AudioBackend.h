// AudioBackend: an output of the audio system, voices that play a clip with a gain, a rate and a
// direction; the silent one plays nothing. Playback state lives in the sources, not here.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math/Vector3.h"

namespace engine {

class AudioClip;

/// What one voice should sound like right now.
struct VoiceParams {
    float gain = 1.0f;   ///< final linear gain: volume, mute, listener volume, distance
    float pitch = 1.0f;  ///< playback rate: pitch × Doppler × (time scale where asked)
    /// Where the sound comes from in the listener's frame (engine axes); zero is centred (2D).
    Vector3 direction;
    bool loop = false;
    bool paused = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// "silent", "device" or "wave".
    virtual const char* name() const = 0;
    /// Starts a voice on `clip` at `offset` seconds; returns its handle, or -1 when the output
    /// has no voice left (the playback then goes on silently).
    virtual int StartVoice(const AudioClip& clip, double offset, const VoiceParams& params) = 0;
    virtual void UpdateVoice(int voice, const VoiceParams& params) = 0;
    virtual void SeekVoice(int voice, double offset) = 0;
    virtual void StopVoice(int voice) = 0;
    /// `seconds` of real time passed: a loopback output mixes and writes that much.
    virtual void Advance(double seconds) = 0;
    /// Writes out whatever is buffered (the WAV header of a file output).
    virtual void Flush() {}
};

/// Plays nothing; hands out voice handles so sources keep their full state.
std::unique_ptr<AudioBackend> MakeSilentBackend();

}  // namespace engine

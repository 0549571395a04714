// OpenAlBackend: voices on OpenAL Soft, on the default device or on a loopback device whose mix
// is rendered frame by frame into a WAV file. OpenAL only pans and mixes; the engine does the rest.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Ref.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    /// The default output device; null (with the reason in `why`) when there is none. Unless
    /// `libraryLogs`, ALSA's own error lines from probing for it stay off the console.
    static std::unique_ptr<OpenAlBackend> OpenDevice(std::string& why, bool libraryLogs = false);
    /// A loopback mix of `frequency` Hz stereo written to `path`; null when it cannot start.
    static std::unique_ptr<OpenAlBackend> OpenWaveFile(const std::string& path, int frequency,
                                                       std::string& why);
    ~OpenAlBackend() override;

    const char* name() const override { return loopback_ ? "wave" : "device"; }
    int StartVoice(const AudioClip& clip, double offset, const VoiceParams& params) override;
    void UpdateVoice(int voice, const VoiceParams& params) override;
    void SeekVoice(int voice, double offset) override;
    void StopVoice(int voice) override;
    void Advance(double seconds) override;
    void Flush() override;

private:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback);
    void MakeCurrent();
    ALuint BufferFor(const AudioClip& clip);
    void ReleaseUnusedBuffers();

    struct Buffer {
        Ref<AudioClip> clip;
        ALuint id = 0;
        int users = 0;
    };
    struct Voice {
        ALuint source = 0;
        std::int64_t clipId = -1;  ///< -1: free
        bool paused = false;
    };

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    void* render_ = nullptr;  ///< alcRenderSamplesSOFT of a loopback device
    int frequency_ = 0;
    double pendingFrames_ = 0.0;
    long long flushCountdown_ = 0;  ///< frames until the WAV header is brought up to date
    WavWriter writer_;
    std::vector<std::int16_t> mixBuffer_;
    std::unordered_map<std::int64_t, Buffer> buffers_;
    std::vector<Voice> voices_;
};

}  // namespace engine

/*
 * Supplies an output that ignores playback commands yet still hands out valid voice handles.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

class SilentBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    int StartVoice(const AudioClip&, double, const VoiceParams&) override {
        // Handles run 0, 1, 2 and wrap to 0 after 0x7FFFFFFF, never reaching -1, which means no
        // voice.
        next_ = next_ == 0x7FFFFFFF ? 0 : next_ + 1;
        return next_;
    }
    void UpdateVoice(int, const VoiceParams&) override {}
    void SeekVoice(int, double) override {}
    void StopVoice(int) override {}
    void Advance(double) override {}

private:
    int next_ = -1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

}  // namespace engine

// Shared pieces of the audio tests: a world with the audio layer on a chosen output, and
// clips synthesised in code.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace lrtest {

/// A mono sine clip.
inline std::unique_ptr<engine::AudioClip> SineClip(double hz, double seconds, int rate = 44100,
                                                   double amplitude = 0.5) {
    auto frames = static_cast<size_t>(seconds * rate);
    std::vector<std::int16_t> pcm(frames);
    for (size_t i = 0; i < frames; ++i) {
        double v =
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return engine::AudioClip::Create("sine", std::move(pcm), 1, rate);
}

class AudioFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterAudioTypes();
    }
    void TearDown() override {
        audio_.reset();  // the audio system goes before its world
        WorldFixture::TearDown();
    }
    engine::AudioSystem& Install(engine::AudioOptions options = {engine::AudioOutput::None}) {
        audio_ = engine::InstallAudio(world(), std::move(options));
        return *audio_;
    }
    /// A clip owned by the world's resources under `path`.
    engine::AudioClip* Keep(std::unique_ptr<engine::AudioClip> clip, std::string path = "test") {
        engine::AudioClip* raw = clip.get();
        world().resources().Add(typeid(engine::AudioClip), std::move(path), std::move(clip));
        return raw;
    }
    engine::AudioSource* MakeSource(engine::AudioClip* clip, const char* name = "Speaker") {
        auto* go = engine::GameObject::Create(name);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        return source;
    }

    std::unique_ptr<engine::AudioSystem> audio_;
};

}  // namespace lrtest

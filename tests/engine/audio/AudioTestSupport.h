// Shared pieces of the audio tests: a world with the audio layer on a chosen output, and
// clips synthesised in code.
#pragma once

#include <algorithm>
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
    // The cast drops any fraction of a frame; 0.25 s at 44100 gives 11025 frames.
    auto frames = static_cast<size_t>(seconds * rate);
    std::vector<std::int16_t> pcm(frames);
    for (size_t i = 0; i < frames; ++i) {
        double v =
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
        // The amplitude must stay within 0..1 for the sample to fit 16 bits; 0.5 peaks at about
        // 16384.
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return engine::AudioClip::Create("sine", std::move(pcm), 1, rate);
}

/// One channel of a clip between two times, as -1..1.
inline std::vector<double> Channel(const engine::AudioClip& clip, int channel, double from,
                                   double to) {
    std::vector<double> out;
    int rate = clip.frequency();
    auto first = static_cast<size_t>(from * rate);
    // Capped at the clip's length, so a range running past the end gives fewer samples, or none,
    // instead of reading beyond the data.
    auto last = std::min(static_cast<size_t>(to * rate), static_cast<size_t>(clip.samples()));
    for (size_t i = first; i < last; ++i) {
        // Samples are interleaved by channel: in a stereo clip, frame 3 of channel 1 is at index 3
        // * 2 + 1 = 7.
        out.push_back(
            clip.data()[i * static_cast<size_t>(clip.channels()) + static_cast<size_t>(channel)] /
            32768.0);
    }
    return out;
}

// The result is not divided by the sample count, so compare values only between frequencies of the
// same samples.
inline double Power(const std::vector<double>& x, double hz, int rate) {
    // Goertzel: the signal's power at one frequency.
    double w = 2.0 * std::numbers::pi * hz / rate;
    double c = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (double v : x) {
        double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// Only tones from about 100 to 2000 Hz can be found, in final steps of 0.25 Hz. Silent or empty
// input gives 95, the low end of the fine scan.
inline double DominantFrequency(const std::vector<double>& x, int rate) {
    // A coarse scan, then a fine one around its peak.
    auto peak = [&x, rate](double from, double to, double step) {
        double best = from;
        // Below any real power, so the first frequency is taken even when its power is 0.
        double bestPower = -1.0;
        for (double hz = from; hz <= to; hz += step) {
            double p = Power(x, hz, rate);
            if (p > bestPower) {
                bestPower = p;
                best = hz;
            }
        }
        return best;
    };
    double coarse = peak(100.0, 2000.0, 5.0);
    return peak(coarse - 5.0, coarse + 5.0, 0.25);
}

class AudioFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Done before any test adds an audio component.
        engine::RegisterAudioTypes();
    }
    void TearDown() override {
        audio_.reset();  // the audio system goes before its world
        WorldFixture::TearDown();
    }
    engine::AudioSystem& Install(engine::AudioOptions options = {engine::AudioOutput::None}) {
        // The new system is made before one still held here is destroyed; a test that needs a gap
        // between them resets audio_ first. The returned reference lasts until audio_ is reset or
        // replaced.
        audio_ = engine::InstallAudio(world(), std::move(options));
        return *audio_;
    }
    /// A clip owned by the world's resources under `path`.
    engine::AudioClip* Keep(std::unique_ptr<engine::AudioClip> clip, std::string path = "test") {
        // Taken before the move below, which leaves the unique_ptr empty.
        engine::AudioClip* raw = clip.get();
        world().resources().Add(typeid(engine::AudioClip), std::move(path), std::move(clip));
        return raw;
    }
    engine::AudioSource* MakeSource(engine::AudioClip* clip, const char* name = "Speaker") {
        auto* go = engine::GameObject::Create(name);
        auto* source = go->AddComponent<engine::AudioSource>();
        // Playback then begins only where a test asks for it.
        source->playOnAwake = false;
        source->clip = clip;
        return source;
    }

    // Held by the fixture so that a test can drop the system early and go on with the world.
    std::unique_ptr<engine::AudioSystem> audio_;
};

}  // namespace lrtest

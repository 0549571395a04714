// The OpenAL mix rendered into a WAV file: pitch changes the heard frequency, 3D sources pan.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioSource;

/// One channel of a stereo clip between two times.
std::vector<double> Channel(const engine::AudioClip& clip, int channel, double from, double to) {
    std::vector<double> out;
    int rate = clip.frequency();
    auto first = static_cast<size_t>(from * rate);
    auto last = std::min(static_cast<size_t>(to * rate), static_cast<size_t>(clip.samples()));
    for (size_t i = first; i < last; ++i) {
        out.push_back(clip.data()[i * 2 + static_cast<size_t>(channel)] / 32768.0);
    }
    return out;
}

double Power(const std::vector<double>& x, double hz, int rate) {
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

double DominantFrequency(const std::vector<double>& x, int rate) {
    // A coarse scan, then a fine one around its peak.
    auto peak = [&x, rate](double from, double to, double step) {
        double best = from;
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

double Rms(const std::vector<double>& x) {
    double sum = 0.0;
    for (double v : x) {
        sum += v * v;
    }
    return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

class WaveOutputTest : public lrtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        path_ = (std::filesystem::temp_directory_path() /
                 ("lr_audio_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav"))
                    .string();
        ASSERT_STREQ(Install({engine::AudioOutput::WaveFile, path_}).backendName(), "wave");
    }
    void TearDown() override {
        AudioFixture::TearDown();
        std::filesystem::remove(path_);
    }
    /// Closes the output and reads back what was mixed.
    std::unique_ptr<engine::AudioClip> Rendered() {
        audio_.reset();
        return engine::AudioClip::LoadFile("mix", path_);
    }
    std::string path_;
};

TEST_F(WaveOutputTest, DoublingThePitchDoublesTheFrequency) {
    AudioSource* s = MakeSource(Keep(lrtest::SineClip(440, 2.0)));
    s->loop = true;
    s->Play();
    world().RunSeconds(0.5);
    s->pitch = 2.0f;
    world().RunSeconds(0.5);

    auto mix = Rendered();
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->channels(), 2);
    EXPECT_NEAR(mix->length(), 1.0, 0.02);
    double low = DominantFrequency(Channel(*mix, 0, 0.1, 0.45), mix->frequency());
    double high = DominantFrequency(Channel(*mix, 0, 0.6, 0.95), mix->frequency());
    EXPECT_NEAR(low, 440.0, 3.0);
    EXPECT_NEAR(high / low, 2.0, 0.02);
}

TEST_F(WaveOutputTest, ThreeDSourcesPanTowardsTheirSide) {
    auto* ears = engine::GameObject::Create("Main Camera");
    ears->AddComponent<engine::AudioListener>();
    AudioSource* s = MakeSource(Keep(lrtest::SineClip(500, 2.0)));
    s->spatialBlend = 1.0f;
    s->loop = true;
    s->transform()->position({3, 0, 0});  // on the listener's right
    s->Play();
    world().RunSeconds(0.5);
    s->transform()->position({-3, 0, 0});
    world().RunSeconds(0.5);

    auto mix = Rendered();
    ASSERT_NE(mix, nullptr);
    double rightL = Rms(Channel(*mix, 0, 0.1, 0.45));
    double rightR = Rms(Channel(*mix, 1, 0.1, 0.45));
    double leftL = Rms(Channel(*mix, 0, 0.6, 0.95));
    double leftR = Rms(Channel(*mix, 1, 0.6, 0.95));
    EXPECT_GT(rightR, 2.0 * rightL);
    EXPECT_GT(leftL, 2.0 * leftR);
    // Logarithmic rolloff at 3 m: a third of a 0.5 sine, shared between two channels.
    EXPECT_LT(rightR, 0.5 / 3.0);
    EXPECT_GT(rightR, 0.05);
}

TEST(WaveOutputFallback, AnUnwritableFileGivesTheSilentBackendAndOneLine) {
    engine::World world;
    engine::LogCapture log;
    auto audio = engine::InstallAudio(
        world, {engine::AudioOutput::WaveFile, "/nonexistent-dir/sub/mix.wav"});
    EXPECT_STREQ(audio->backendName(), "silent");
    EXPECT_EQ(log.Count("sounds play silently"), 1);
}

}  // namespace

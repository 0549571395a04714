// The OpenAL mix rendered into a WAV file: pitch changes the heard frequency, 3D sources pan.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioSource;

// The root mean square level: a sine of amplitude 0.5 gives about 0.35. An empty range gives 0
// instead of dividing by zero.
double Rms(const std::vector<double>& x) {
    double sum = 0.0;
    for (double v : x) {
        sum += v * v;
    }
    return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// Runs each test against the WAV output. A test plays sounds for a known time, calls Rendered()
// once at the end, and measures the samples it gets back.
class WaveOutputTest : public lrtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The process id and test name keep test runs going on side by side from writing to the
        // same file.
        path_ = (std::filesystem::temp_directory_path() /
                 ("lr_audio_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav"))
                    .string();
        // Stops here if the system fell back to the silent backend, which would leave no mix to
        // read.
        ASSERT_STREQ(Install({engine::AudioOutput::WaveFile, path_}).backendName(), "wave");
    }
    void TearDown() override {
        // Releases the audio system, and with it the output file, before the file is removed.
        AudioFixture::TearDown();
        std::filesystem::remove(path_);
    }
    /// Closes the output and reads back what was mixed.
    std::unique_ptr<engine::AudioClip> Rendered() {
        // The system has to go first, because its destruction is what finishes the file. Nothing
        // played afterwards is recorded.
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
    // Both windows keep clear of the start and of the pitch change at 0.5 s, so each holds one
    // steady tone.
    double low = lrtest::DominantFrequency(lrtest::Channel(*mix, 0, 0.1, 0.45), mix->frequency());
    double high = lrtest::DominantFrequency(lrtest::Channel(*mix, 0, 0.6, 0.95), mix->frequency());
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
    // Moved while playing, so the first half of the file has the source on the right and the
    // second half on the left.
    s->transform()->position({-3, 0, 0});
    world().RunSeconds(0.5);

    auto mix = Rendered();
    ASSERT_NE(mix, nullptr);
    double rightL = Rms(lrtest::Channel(*mix, 0, 0.1, 0.45));
    double rightR = Rms(lrtest::Channel(*mix, 1, 0.1, 0.45));
    double leftL = Rms(lrtest::Channel(*mix, 0, 0.6, 0.95));
    double leftR = Rms(lrtest::Channel(*mix, 1, 0.6, 0.95));
    EXPECT_GT(rightR, 2.0 * rightL);
    EXPECT_GT(leftL, 2.0 * leftR);
    // Logarithmic rolloff at 3 m: a third of a 0.5 sine, shared between two channels.
    EXPECT_LT(rightR, 0.5 / 3.0);
    // A lower bound as well, so that a nearly silent mix cannot pass.
    EXPECT_GT(rightR, 0.05);
}

TEST(WaveOutputFallback, AnUnwritableFileGivesTheSilentBackendAndOneLine) {
    engine::World world;
    engine::LogCapture log;
    // Declared last and so destroyed first, before the log and the world it runs in. The log
    // capture already exists here and catches the message written during installation.
    auto audio = engine::InstallAudio(
        world, {engine::AudioOutput::WaveFile, "/nonexistent-dir/sub/mix.wav"});
    EXPECT_STREQ(audio->backendName(), "silent");
    EXPECT_EQ(log.Count("sounds play silently"), 1);
}

}  // namespace

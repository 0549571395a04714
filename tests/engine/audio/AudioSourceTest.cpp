// Playback state on the silent backend: what plays, for how long, at which rate and gain.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioSource;
using engine::Vector3;

// Each test starts with an audio system on the silent output and a one-second 440 Hz clip. Tests
// make sources with MakeSource, move the world on with RunSeconds or Frames, then read
// isPlaying(), time(), voiceCount() and mix(), so nothing has to be heard.
class AudioSourceTest : public lrtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Install uses world(), so it has to come after the base SetUp.
        Install();
        clip_ = Keep(lrtest::SineClip(440, 1.0));
    }
    engine::AudioClip* clip_ = nullptr;
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthDividedByPitch) {
    struct Case {
        float pitch;
        double stillPlaying;
        double ended;
    };
    // Each case checks 0.05 s either side of the expected end. At pitch 2 the one-second clip
    // lasts 0.5 s, so it must still play at 0.45 and be over at 0.55.
    for (Case c : {Case{1.0f, 0.95, 1.05}, Case{2.0f, 0.45, 0.55}, Case{0.5f, 1.95, 2.05}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = MakeSource(clip_);
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        world().RunSeconds(c.stillPlaying);
        EXPECT_TRUE(s->isPlaying());
        // time() is the position within the clip, not the time elapsed: at pitch 2, 0.45 s of
        // playing reads 0.9.
        EXPECT_NEAR(s->time(), c.stillPlaying * c.pitch, 0.02);
        world().RunSeconds(c.ended - c.stillPlaying);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f);
        // Removes the source now, so that the next case runs with only its own.
        engine::Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioSourceTest, LoopWrapsAndStopResets) {
    AudioSource* s = MakeSource(clip_);
    s->loop = true;
    s->Play();
    world().RunSeconds(2.5);
    EXPECT_TRUE(s->isPlaying());
    // 2.5 s is two full passes of the one-second clip plus 0.5 s of the third.
    EXPECT_NEAR(s->time(), 0.5, 0.02);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(s->voiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* s = MakeSource(clip_);
    s->Play();
    world().RunSeconds(0.3);
    s->Pause();
    // Read after Pause(), at about 0.3, so the later check can ask for exactly this value.
    float at = s->time();
    // Longer than the whole clip: if the pause did not hold, the clip would be over and time()
    // back at 0.
    world().RunSeconds(2.0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), at);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    world().RunSeconds(0.5);
    // About 0.8, still short of the clip's end, so time() has not gone back to 0.
    EXPECT_NEAR(s->time(), at + 0.5, 0.02);
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsTheStartAndSeeksWhilePlaying) {
    AudioSource* s = MakeSource(clip_);
    // A position set on a stopped source is kept for the next Play(). From 0.8 only 0.2 s remain,
    // so the 0.25 s run below finishes the clip.
    s->time(0.8f);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.8f);
    world().RunSeconds(0.25);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    // The seek leaves 0.5 s to play: still going after 0.4 s, over after 0.55 s. Without it the
    // clip would last a full second and the final check would fail.
    s->time(0.5f);
    world().RunSeconds(0.4);
    EXPECT_TRUE(s->isPlaying());
    world().RunSeconds(0.15);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesButTimeGoesOn) {
    AudioSource* s = MakeSource(clip_);
    s->volume = 0.8f;
    s->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(s->mix().gain, 0.8f);
    s->mute = true;
    Frames(1);
    EXPECT_EQ(s->mix().gain, 0.0f);
    EXPECT_TRUE(s->isPlaying());
    // Together with the frames above this passes the one-second end, which a muted source reaches
    // just as an audible one does.
    world().RunSeconds(1.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, RealTimeUnlessTheSourceFollowsTheTimeScale) {
    AudioSource* real = MakeSource(clip_, "Music");
    AudioSource* scaled = MakeSource(clip_, "Sfx");
    scaled->followTimeScale = true;
    real->Play();
    scaled->Play();
    engine::Time::timeScale(0.0f);
    // RunSeconds counts real seconds, so the world still advances at time scale 0. The source that
    // follows the scale is held as paused instead of being stopped.
    world().RunSeconds(0.5);
    EXPECT_TRUE(real->isPlaying());
    EXPECT_NEAR(real->time(), 0.5, 0.02);
    EXPECT_NEAR(scaled->time(), 0.0, 0.02);
    EXPECT_TRUE(scaled->mix().paused);

    engine::Time::timeScale(0.5f);
    // The real-time source has now had 0.5 + 0.6 = 1.1 s and is over. The scaled one gained only
    // 0.6 * 0.5 = 0.3 s.
    world().RunSeconds(0.6);
    EXPECT_FALSE(real->isPlaying());
    // The time scale reaches the mix as a factor on the pitch, here 1 * 0.5.
    EXPECT_FLOAT_EQ(scaled->mix().pitch, 0.5f);
    EXPECT_NEAR(scaled->time(), 0.3, 0.02);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachOther) {
    auto* shortClip = Keep(lrtest::SineClip(880, 0.25), "short");
    AudioSource* s = MakeSource(clip_);
    s->Play();
    s->PlayOneShot(shortClip, 0.5f);
    s->PlayOneShot(shortClip);
    // One voice for the clip and one for each one-shot. PlayOneShot neither cuts off the clip nor
    // replaces the source's clip field.
    EXPECT_EQ(s->voiceCount(), 3);
    EXPECT_EQ(s->clip.get(), clip_);
    // Outlasts the 0.25 s one-shots but not the clip, whose voice remains and whose position they
    // did not disturb.
    world().RunSeconds(0.3);
    EXPECT_EQ(s->voiceCount(), 1);
    EXPECT_NEAR(s->time(), 0.3, 0.02);

    s->Stop();
    s->PlayOneShot(shortClip);
    // isPlaying() also counts one-shots: the clip's voice was stopped, so only the short clip
    // keeps it true.
    EXPECT_TRUE(s->isPlaying());
    world().RunSeconds(0.3);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
    AudioSource* s = MakeSource(clip_);
    // Looping rules out the clip's natural end as a reason for isPlaying() to turn false.
    s->loop = true;
    s->playOnAwake = true;
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // No Play() call follows: playOnAwake alone starts the source again when its object becomes
    // active.
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->enabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // a disabled source does not play
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log_.Contains("disabled"));
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseApplyToEverySource) {
    AudioSource* s = MakeSource(clip_);
    AudioSource* ui = MakeSource(clip_, "Ui");
    ui->ignoreListenerPause = true;
    s->Play();
    ui->Play();
    engine::AudioListener::volume(0.5f);
    engine::AudioListener::pause(true);
    world().RunSeconds(0.5);
    // The listener's volume scales the gain even while the source is held by the pause: 1 * 0.5.
    EXPECT_FLOAT_EQ(s->mix().gain, 0.5f);
    EXPECT_NEAR(s->time(), 0.0, 1e-6);
    EXPECT_NEAR(ui->time(), 0.5, 0.02);
    engine::AudioListener::pause(false);
    world().RunSeconds(0.25);
    // The held source starts from 0 once the pause is lifted, so it reads 0.25 and not 0.75.
    EXPECT_NEAR(s->time(), 0.25, 0.02);
}

TEST_F(AudioSourceTest, PositionalOneShotFadesWithDistanceAndIsReused) {
    auto* ears = engine::GameObject::Create("Main Camera");
    ears->AddComponent<engine::AudioListener>();
    ears->transform()->position({0, 0, 0});
    ears->transform()->rotation(engine::Quaternion::Euler(0, 90, 0));  // facing +X

    AudioSource* near = AudioSource::PlayClipAtPoint(clip_, {2, 0, 0}, 0.8f);
    AudioSource* far = AudioSource::PlayClipAtPoint(clip_, {0, 0, 8}, 1.0f);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // A Ref tests false once its object is destroyed, so it can show below that the object
    // outlived its sound.
    engine::Ref<engine::GameObject> nearObject = near->gameObject();
    EXPECT_EQ(nearObject->name(), "One shot audio");
    Frames(1);
    // Logarithmic rolloff from minDistance 1: gain = volume / distance.
    EXPECT_NEAR(near->mix().gain, 0.8f / 2.0f, 1e-4);
    EXPECT_NEAR(far->mix().gain, 1.0f / 8.0f, 1e-4);
    // The listener faces +X: the first is straight ahead, the second (world +Z) on its left.
    EXPECT_NEAR(near->mix().direction.z, 1.0f, 1e-4);
    // The direction is given in the listener's own space, with x to its right and z ahead, so
    // world +Z becomes -x here.
    EXPECT_NEAR(far->mix().direction.x, -1.0f, 1e-4);

    // Lets both clips end. Their objects are then switched off instead of destroyed, and their
    // sources leave the system's list.
    world().RunSeconds(1.1);
    ASSERT_TRUE(nearObject) << "kept for the next one-shot";
    EXPECT_FALSE(nearObject->activeSelf());
    EXPECT_EQ(audio_->sources().size(), 0u);

    // The next one-shot plays from a kept object, with a new source's settings.
    far->pitch = 2.0f;
    AudioSource* again = AudioSource::PlayClipAtPoint(clip_, {0, 0, 4}, 0.5f);
    ASSERT_NE(again, nullptr);
    // Either kept object may be taken; the order of reuse is not part of the contract.
    EXPECT_TRUE(again == near || again == far);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_TRUE(again->isPlaying());
    EXPECT_EQ(again->pitch, 1.0f);
    Frames(1);
    EXPECT_NEAR(again->mix().gain, 0.5f / 4.0f, 1e-4);
    EXPECT_EQ(audio_->sources().size(), 1u);
}

TEST_F(AudioSourceTest, PreparedOneShotObjectsAreTakenBeforeNewOnesAreMade) {
    // The argument is how many objects should be waiting, not how many to add, so repeating the
    // call creates nothing.
    AudioSource::PrepareClipsAtPoint(2);
    const size_t objects = world().ObjectCount();
    AudioSource::PrepareClipsAtPoint(2);
    EXPECT_EQ(world().ObjectCount(), objects) << "two are already waiting";
    AudioSource* a = AudioSource::PlayClipAtPoint(clip_, {1, 0, 0});
    AudioSource* b = AudioSource::PlayClipAtPoint(clip_, {2, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(world().ObjectCount(), objects) << "both played from prepared objects";
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());
    EXPECT_EQ(a->gameObject()->name(), "One shot audio");
    EXPECT_EQ(a->spatialBlend, 1.0f);
    // No time has passed, so the first two are still playing and neither object can be taken
    // again.
    AudioSource::PlayClipAtPoint(clip_, {3, 0, 0});
    EXPECT_GT(world().ObjectCount(), objects) << "a third at once needs an object of its own";
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemNothingIsCreated) {
    audio_.reset();
    EXPECT_EQ(AudioSource::PlayClipAtPoint(clip_, {}, 1.0f), nullptr);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f), nullptr);
}

TEST_F(AudioSourceTest, AMissingClipIsSilence) {
    AudioSource* s = MakeSource(nullptr);
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    // Runs the update over a source that has no clip, which must not bring up a voice either.
    Frames(2);
    EXPECT_EQ(s->voiceCount(), 0);
}

TEST_F(AudioSourceTest, SourcesMadeBeforeTheSystemJoinIt) {
    // SetUp has already installed a system, so it is dropped first to let the source exist and
    // play without one.
    audio_.reset();
    AudioSource* s = MakeSource(clip_);
    s->Play();
    Install();
    // Installing picks up sources already in the world, with no need to enable them again.
    ASSERT_EQ(audio_->sources().size(), 1u);
    world().RunSeconds(1.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AnInstantiatedCopyKeepsSettingsNotPlayback) {
    AudioSource* s = MakeSource(clip_);
    s->pitch = 1.5f;
    s->loop = true;
    s->Play();
    // Copied while the original is playing. The settings carry over and the clip is shared by
    // pointer, but the copy starts out stopped.
    auto* copy = world().Instantiate(*s->gameObject())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->pitch, 1.5f);
    EXPECT_EQ(copy->clip.get(), clip_);
    EXPECT_FALSE(copy->isPlaying());
}

}  // namespace

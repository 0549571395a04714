// The engine sound: pitch against revs with the default gains, and the source set up at wake
// (looping, playing, no Doppler, muted by the stored setting).
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GamePrefs.h"
#include "game/driving/LineCarAudio.h"
#include "tests/game/driving/DrivingFixture.h"

using drivingtest::DrivingFixture;

namespace {

class LineCarAudioTest : public DrivingFixture {
protected:
    // Hands back the car through the reference and the audio component as the result. The callback
    // given to MakeCar adds the source first and links it to the audio component, so the link is
    // there when the component wakes.
    LineCarAudio* MakeAudio(LineCarControl*& car) {
        engine::AudioSource* source = nullptr;
        car = MakeCar(200.0f, 4.0f, 8.0f, [&](LineCarControl& c) {
            source = c.gameObject()->AddComponent<engine::AudioSource>();
            // The source must not start by itself, or the wake test could not tell that
            // LineCarAudio started it.
            source->playOnAwake = false;
            source->clip = engine::Resources::Load<engine::AudioClip>("Sounds/engine");
            auto* audio = c.gameObject()->AddComponent<LineCarAudio>();
            audio->source = source;
        });
        return car->gameObject()->GetComponent<LineCarAudio>();
    }
};

}  // namespace

TEST_F(LineCarAudioTest, PitchFollowsRevsFromQuarterToHalfAboveTheOffset) {
    LineCarControl* car = nullptr;
    LineCarAudio* audio = MakeAudio(car);
    ASSERT_NE(audio, nullptr);
    struct Case {
        float revs, p, pitch;
    };
    // The expected pitch is 0.25 + 0.25 * revs + p. Half revs with an offset of 0.3 give 0.25 +
    // 0.125 + 0.3 = 0.675.
    for (const Case c : {Case{0.0f, 0.0f, 0.25f}, Case{0.5f, 0.0f, 0.375f}, Case{1.0f, 0.0f, 0.5f},
                         Case{0.5f, 0.3f, 0.675f}}) {
        SCOPED_TRACE(c.revs);
        audio->p = c.p;
        EXPECT_NEAR(audio->PitchFor(c.revs), c.pitch, 1e-5f);
    }
    // Through the frame loop: the source follows the controller's revs.
    car->Revs = 0.5f;
    audio->p = 0.1f;
    // Update is called by hand and must write the source's pitch: 0.25 + 0.125 + 0.1 = 0.475. The
    // component's own pitch field is a separate value and reads 1.5 at the same moment.
    audio->Update();
    EXPECT_NEAR(audio->source->pitch, 0.475f, 1e-5f);
    EXPECT_NEAR(audio->pitch, 1.5f, 1e-5f);
}

TEST_F(LineCarAudioTest, WakeStartsALoopWithoutDopplerMutedByTheSetting) {
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute);
        // Stored before the car is made, because the setting is applied when the audio component
        // wakes.
        GamePrefs::SetBool("Mute", mute);
        LineCarControl* car = nullptr;
        LineCarAudio* audio = MakeAudio(car);
        engine::AudioSource* s = audio->source.get();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->loop);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->dopplerLevel, 0.0f);
        EXPECT_EQ(s->maxDistance, 500.0f);
        EXPECT_EQ(s->minDistance, 5.0f);
        EXPECT_EQ(s->mute, mute);
        // Removes this round's car at once, so the next round wakes a new one alone.
        engine::Object::DestroyImmediate(car->gameObject());
    }
}

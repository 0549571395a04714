/*
 * Runs the loading count-down alone, without overlay, resource or drawing, by stepping it from a
 * small component once a frame. A table of cases plays Show, an optional tap or Hide, and nine
 * seconds of frames, and compares when the action ran and whether a time-out was recorded. Time
 * scale is zero during each case, so progress can come only from unscaled time.
 */
#include "sdk/core/SdkLoadingCountdown.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

namespace BriskSDK {
namespace {

// Steps the count-down every frame on unscaled time, as the overlay component does.
class CountdownDriver : public engine::Component {
public:
    void Update() override { countdown.Step(engine::Time::unscaledDeltaTime()); }
    SdkLoadingCountdown countdown;
};

// timesOut is true only where the count-down reaches its own end at seven seconds; a tap or a Hide
// that ends it earlier leaves it false.
struct OverlayCase {
    const char* name;
    float tapAt;     // seconds after Show; < 0: no tap
    float hideAt;    // seconds after Show; < 0: no Hide
    float actionAt;  // when the action runs; < 0: never
    bool timesOut;
};

class SdkLoadingTest : public lrtest::WorldFixture {};

TEST_F(SdkLoadingTest, FiveSecondsOfLoadingThenTheTipAndTheActionOnceAtSevenOrOnATap) {
    const OverlayCase cases[] = {
        {"left alone", -1, -1, 7.0f, true},
        {"tap during the count-down", 3.0f, -1, 7.0f, true},
        {"tap after run-out", 5.5f, -1, 5.5f, false},
        {"hidden first", -1, 4.0f, -1, false},
    };
    constexpr float kFrame = 1.0f / 60.0f;
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* driver = engine::GameObject::Create("SdkLoading")->AddComponent<CountdownDriver>();
        engine::Time::timeScale(0.0f);  // the game is paused: the overlay runs on real time
        int runs = 0;
        float ranAt = -1;
        const float start = engine::Time::realtimeSinceStartup();
        driver->countdown.Show("No ad available", 5.0f, [&] {
            ++runs;
            ranAt = engine::Time::realtimeSinceStartup() - start;
        });
        bool tapped = false;
        bool hidden = false;
        float angleAtHalfSecond = 0.0f;
        while (engine::Time::realtimeSinceStartup() - start < 9.0f) {
            const float t = engine::Time::realtimeSinceStartup() - start;
            if (c.tapAt >= 0 && !tapped && t >= c.tapAt) {
                tapped = true;
                // A tap counts only once the five seconds are over: at 3.0 ClickHide returns false
                // and changes nothing, at 5.5 it returns true and the action runs.
                EXPECT_EQ(driver->countdown.ClickHide(), c.tapAt > 5.0f);
            }
            if (c.hideAt >= 0 && !hidden && t >= c.hideAt) {
                hidden = true;
                driver->countdown.Hide();
            }
            // Zero doubles as "not sampled yet", so the angle is taken once, on the first frame at
            // or after half a second.
            if (angleAtHalfSecond == 0.0f && t >= 0.5f) {
                angleAtHalfSecond = driver->countdown.spinnerAngle();
            }
            if (driver->countdown.shown() && t > 0.1f && t < 4.9f) {
                EXPECT_EQ(driver->countdown.text(), "Loading...");
            }
            if (driver->countdown.shown() && t > 5.1f) {
                EXPECT_EQ(driver->countdown.text(), "No ad available");
            }
            Frames(1);
        }
        EXPECT_EQ(runs, c.actionAt < 0 ? 0 : 1);
        if (c.actionAt >= 0) {
            EXPECT_NEAR(ranAt, c.actionAt, 3 * kFrame);
        }
        EXPECT_FALSE(driver->countdown.shown());
        EXPECT_EQ(driver->countdown.IsTimeOut(), c.timesOut);
        EXPECT_NEAR(angleAtHalfSecond, -90.0f, 180.0f * kFrame);  // clockwise, half a turn a second
        // The action captures this iteration's locals by reference, so its driver is destroyed
        // before they go out of scope.
        engine::Object::DestroyImmediate(driver->gameObject());
        engine::Time::timeScale(1.0f);
    }
}

}  // namespace
}  // namespace BriskSDK

// Input state: touch phases across frames, the touch limit, key edges and the smoothed axes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

TEST(InputState, TouchBeganAndEndedInOneFrameIsSeenOverTwoFrames) {
    InputState s;
    s.QueueTouchDown(3, {10, 20});
    s.QueueTouchMove(3, {12, 20});
    s.QueueTouchUp(3, {15, 20});
    s.BeginFrame(kDt);
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
    // The move is folded into the first frame, but the release is held back, so code that polls
    // once a frame sees both Began and Ended.
    EXPECT_EQ(s.GetTouch(0).position, (Vector2{12, 20}));

    s.BeginFrame(kDt);
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(s.GetTouch(0).position, (Vector2{15, 20}));
    // Measured from the position last reported: 15 - 12 = 3.
    EXPECT_EQ(s.GetTouch(0).deltaPosition, (Vector2{3, 0}));

    s.BeginFrame(kDt);
    EXPECT_EQ(s.touchCount(), 0);
}

TEST(InputState, MovesAccumulateDeltaAndStillTouchesAreStationary) {
    InputState s;
    s.QueueTouchDown(0, {100, 100});
    s.BeginFrame(kDt);
    s.QueueTouchMove(0, {110, 100});
    s.QueueTouchMove(0, {110, 95});
    s.BeginFrame(kDt);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
    // Both moves add up: 110 - 100 = 10 and 95 - 100 = -5. The raw position below stays where the
    // touch began.
    EXPECT_EQ(s.GetTouch(0).deltaPosition, (Vector2{10, -5}));
    EXPECT_EQ(s.GetTouch(0).rawPosition, (Vector2{100, 100}));
    s.BeginFrame(kDt);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(s.GetTouch(0).deltaPosition, Vector2::zero());
}

TEST(InputState, RefusesAnEleventhTouchAndTouchesBeginningOffScreen) {
    LogCapture log;
    InputState s;
    s.screenSize(800, 600);
    // Ids run from 0 to 11 with a limit of 10, so ids 10 and 11 are refused and two warnings are
    // expected.
    for (int i = 0; i < InputState::kMaxTouches + 2; ++i) {
        s.QueueTouchDown(i, {10.0f * static_cast<float>(i), 10});
    }
    // One touch lies left of the screen and the next is one pixel above its height of 600; both
    // are refused for their position.
    s.QueueTouchDown(50, {-5, 10});
    s.QueueTouchDown(51, {10, 601});
    s.BeginFrame(kDt);
    EXPECT_EQ(s.touchCount(), InputState::kMaxTouches);
    EXPECT_EQ(log.Count("more than 10 touches"), 2);
    EXPECT_EQ(log.Count("outside the screen"), 2);
    // Events for refused touches are ignored quietly.
    s.QueueTouchMove(11, {1, 1});
    s.QueueTouchUp(50);
    s.BeginFrame(kDt);
    EXPECT_EQ(s.touchCount(), InputState::kMaxTouches);
    EXPECT_EQ(s.FindTouch(11), nullptr);
}

TEST(InputState, KeyEdgesLastOneFrame) {
    InputState s;
    s.QueueKey(KeyCode::W, true);
    s.BeginFrame(kDt);
    EXPECT_TRUE(s.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(s.GetKey(KeyCode::W));
    EXPECT_TRUE(s.anyKeyDown());
    s.QueueKey(KeyCode::W, true);  // auto-repeat
    s.BeginFrame(kDt);
    // The key was already held, so a repeated press makes no new down edge.
    EXPECT_FALSE(s.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(s.GetKey(KeyCode::W));
    s.QueueKey(KeyCode::W, false);
    s.BeginFrame(kDt);
    EXPECT_TRUE(s.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(s.GetKey(KeyCode::W));
    s.BeginFrame(kDt);
    EXPECT_FALSE(s.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(s.anyKey());
}

TEST(InputState, HorizontalAxisRampsSnapsAndFallsBack) {
    InputState s;
    s.QueueKey(KeyCode::D, true);
    s.BeginFrame(kDt);
    // The axis climbs by 3 per second, so one frame gives 3/60 = 0.05.
    EXPECT_NEAR(s.GetAxis("Horizontal"), 3.0f * kDt, 1e-5f);
    EXPECT_EQ(s.GetAxisRaw("Horizontal"), 1.0f);
    // Reaching 1 takes 20 frames at 0.05 each; with the first frame above this makes 21, so the
    // value must also stop at 1.
    for (int i = 0; i < 20; ++i) {
        s.BeginFrame(kDt);
    }
    EXPECT_EQ(s.GetAxis("Horizontal"), 1.0f);
    // The opposite key snaps through zero first.
    s.QueueKey(KeyCode::D, false);
    s.QueueKey(KeyCode::LeftArrow, true);
    s.BeginFrame(kDt);
    // The axis drops from 1 to 0 and moves 0.05 the other way within the same frame, instead of
    // ramping down first.
    EXPECT_NEAR(s.GetAxis("Horizontal"), -3.0f * kDt, 1e-5f);
    s.QueueKey(KeyCode::LeftArrow, false);
    for (int i = 0; i < 3; ++i) {
        s.BeginFrame(kDt);
    }
    // The fall must stop exactly at 0 and not swing past it.
    EXPECT_EQ(s.GetAxis("Horizontal"), 0.0f);
}

TEST(InputState, MouseAxesAndUnknownAxis) {
    LogCapture log;
    InputState s;
    // Sets a first position, so that the next move has something to be measured from.
    s.QueueMouseMove({100, 100});
    s.BeginFrame(kDt);
    s.QueueMouseMove({130, 90});
    s.QueueScroll({0, 2});
    s.BeginFrame(kDt);
    // Moves of 30 and -10 pixels and a scroll of 2 come out multiplied by 0.1.
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(s.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(s.GetAxis("Jump"), 0.0f);
    // An unknown axis reads 0, and asking twice logs just one warning, so polling it does not
    // flood the log.
    EXPECT_EQ(log.Count("no axis named 'Jump'"), 1);
}

}  // namespace

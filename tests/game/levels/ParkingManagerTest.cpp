// Parking missions: the reward table, the 4 s countdown and its reset, the car facing the wrong
// way, the time limit's displays and fail, the counters and unlock after a win, and a layout
// missing its volumes.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/GamePrefs.h"
#include "game/core/PlayerManager.h"
#include "game/levels/LevelCounters.h"
#include "game/levels/ParkingReward.h"
#include "game/levels/TimeDown.h"
#include "tests/game/levels/LevelFixture.h"

using leveltest::kPlaceZ;
using leveltest::LevelFixture;

namespace {

// These tests drive one parking level at a time: MakeLayout builds the volumes and their manager,
// Place puts the car, and Frames lets time pass. What came of it is read back from the manager's
// flags and texts, from the player and from the stored counters. The player and the counters are
// shared by the cases of a loop, so a test that runs several compares with values taken just
// before. The reward and clock tests need no scene and call plain functions.
engine::Text* MakeText(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
}

// Hands out a reference, so a write such as P().curLevel = 1 changes the manager's own player and
// not a copy.
Player& P() {
    return PlayerManager::Instance->player;
}

}  // namespace

TEST(ParkingReward, StarsAndCoinsByCollisionCount) {
    struct Case {
        int collisions, coins, stars;
    };
    // The row with 3 collisions is the odd one: no coins, but still one star. From 4 on both are
    // 0.
    for (const Case c : {Case{0, 3, 3}, Case{1, 2, 2}, Case{2, 1, 1}, Case{3, 0, 1}, Case{4, 0, 0},
                         Case{9, 0, 0}}) {
        SCOPED_TRACE(c.collisions);
        const ParkingReward r = RewardFor(c.collisions, 3, 2, 1);
        EXPECT_EQ(r.coins, c.coins);
        EXPECT_EQ(r.stars, c.stars);
    }
}

TEST(ParkingReward, ClockTexts) {
    // Seconds are cut, not rounded: 5.7 gives 05 and 59.2 gives 59, so the clock never reads 60.
    EXPECT_EQ(PaddedClock(1, 5.7f), "01:05");
    EXPECT_EQ(PaddedClock(0, 59.2f), "00:59");
    EXPECT_EQ(PaddedClock(12, 10.0f), "12:10");
    EXPECT_EQ(PlainClock(1, 5.7f), "1:5");
}

TEST_F(LevelFixture, CountdownRestartsWhenTheCarLeavesThePlace) {
    ParkingManager* m = MakeLayout();
    engine::Text* countdown = MakeText("CountDown");
    m->CountDownText = countdown;
    Frames(1);
    Place({0, 0.6f, kPlaceZ});
    EXPECT_TRUE(m->Parked());
    Frames(60);
    // About 1.5 s of the 4 s are used, which leaves 2.5, shown as its whole part.
    EXPECT_EQ(countdown->text(), "2") << "about 1.5 s in";
    Frames(135);  // ~3.9 s parked
    EXPECT_FALSE(m->FinisheD);
    Place({0, 0.6f, kPlaceZ - 8.0f});
    EXPECT_FALSE(m->Parked());
    EXPECT_EQ(countdown->text(), "3");
    Place({0, 0.6f, kPlaceZ});
    // Had the first stay of about 3.9 s been kept, the win would come within a few of these
    // frames.
    Frames(200);  // ~3.8 s: not yet
    EXPECT_FALSE(m->FinisheD) << "the win needs another full 4 s";
    Frames(30);
    EXPECT_TRUE(m->FinisheD);
}

TEST_F(LevelFixture, FacingTheWrongWayIsNotParked) {
    ParkingManager* m = MakeLayout();
    Frames(1);
    Place({0, 0.6f, kPlaceZ}, 180.0f);
    EXPECT_TRUE(m->t0 && m->t1 && m->t2 && m->t3) << "all corners hold the car";
    EXPECT_FALSE(m->tFront || m->tBack) << "but its markers are in the wrong zones";
    // The countdown test wins within 230 frames of parking, so 300 rule out a win that is merely
    // late.
    Frames(300);
    EXPECT_FALSE(m->FinisheD);
}

TEST_F(LevelFixture, WinPaysUnlocksAndCountsOnce) {
    struct Case {
        int unlocked, cur, unlockedAfter;
    };
    // Winning the highest open level opens the next one (1 to 2); replaying level 1 with 3 open
    // must leave 3.
    for (const Case c : {Case{1, 1, 2}, Case{3, 1, 3}}) {
        SCOPED_TRACE(c.cur);
        P().level(c.unlocked);
        P().curLevel = c.cur;
        // The two keys differ by one: for level 1 the ID is 0 and the number is 1.
        GamePrefs::SetInt(LevelCounters::kLevelID, c.cur - 1);
        GamePrefs::SetInt(LevelCounters::kLevelNum, c.cur);
        // The second case starts with what the first one earned, so only the difference is
        // checked.
        const int coins = P().coins();
        const int passed = LevelCounters::Get(LevelCounters::kTotalPassed);
        ParkingManager* m = MakeLayout();
        Frames(1);
        Place({0, 0.6f, kPlaceZ});
        Frames(300);
        ASSERT_TRUE(m->FinisheD);
        EXPECT_EQ(P().coins(), coins + 3);
        EXPECT_EQ(P().GetStars(c.cur), 3);
        EXPECT_GT(P().GetBestTime(c.cur), 0.0f);
        EXPECT_EQ(P().level(), c.unlockedAfter);
        EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalPassed), passed + 1);
        EXPECT_EQ(LevelCounters::Get(LevelCounters::kLevelNum), c.cur + 1);
        EXPECT_TRUE(car_->body()->isKinematic());
        // The car still stands in the place, so a countdown that started again would win and count
        // a second time here.
        Frames(300);
        EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalPassed), passed + 1) << "once";
        // The manager's parent goes too, which clears this case's layout before the next one is
        // built. The car is reused: it must be made movable again and taken off the place.
        engine::Object::DestroyImmediate(m->transform()->parent()->gameObject());
        car_->body()->isKinematic(false);
        Place({0, 0.6f, -10});
    }
}

TEST_F(LevelFixture, TimeLimitShowsMinutesAndSecondsAndFailsAtZero) {
    ParkingManager* m = MakeLayout();
    engine::Text* clock = MakeText("Clock");
    m->_text = clock;
    m->timeLimit = true;
    struct Case {
        float minutes, seconds;
        const char* shown;
    };
    // The frame's time comes off before the text is written: 6.0 s has dropped just below 6 and
    // shows 05, and 1.0 s shows 00.
    for (const Case c : {Case{1, 6.0f, "01:05"}, Case{0, 59.5f, "00:59"}, Case{0, 1.0f, "00:00"}}) {
        SCOPED_TRACE(c.shown);
        m->minutes = c.minutes;
        m->seconds = c.seconds;
        Frames(1);
        EXPECT_EQ(clock->text(), c.shown);
    }
    // A clock that reads 00:00 has not failed yet, as almost a second is left.
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 0);
    m->seconds = 0.01f;
    Frames(2);
    EXPECT_EQ(clock->text(), "00:00");
    EXPECT_FALSE(m->enabled()) << "the manager stops";
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1);
    EXPECT_TRUE(car_->body()->isKinematic());
    Frames(10);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1);
}

TEST_F(LevelFixture, StandAloneTimeDownCountsToZeroAndFailsItsManager) {
    ParkingManager* m = MakeLayout();
    auto* down = m->gameObject()->AddComponent<TimeDown>();
    down->_text = MakeText("Down");
    down->minutes = 1;
    down->seconds = 0.0f;
    // Step is given its time directly, so the sums do not depend on the frame length.
    down->Step(0.02f);  // a minute taken
    EXPECT_EQ(down->minutes, 0.0f);
    down->Step(0.5f);
    // The minute taken leaves about 59 s; half a second later about 58.5 are left, shown as 58.
    EXPECT_EQ(down->_text->text(), "0:58");
    // No minute is left to take, so running out of seconds now ends the countdown.
    down->seconds = 0.0f;
    down->Step(0.02f);
    EXPECT_EQ(down->_text->text(), "0:00");
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1);
}

TEST_F(LevelFixture, LayoutMissingVolumesLoadsCannotBeWonAndSaysSoOnce) {
    leveltest::LayoutParts parts;
    // Index 2 is reported as corner 3, since the message counts from one.
    parts.corners[2] = false;
    parts.back = false;
    ParkingManager* m = MakeLayout(parts);
    m->timeLimit = true;
    m->minutes = 0;
    m->seconds = 8.0f;
    Frames(1);
    Place({0, 0.6f, kPlaceZ});
    Frames(300);
    EXPECT_FALSE(m->Winnable());
    EXPECT_FALSE(m->FinisheD);
    // More than 300 frames have run, so a message written on each frame would show up here.
    EXPECT_EQ(log_.Count("lacks corner 3, back zone; it cannot be won"), 1);
    Frames(200);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1) << "the time limit still fails";
}

// Guarded obstacles: the first contact counts, fails the mission and ends the manager; a second
// contact within the 3 s guard counts nothing more.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/levels/CollisionItem.h"
#include "game/levels/LevelCounters.h"
#include "tests/game/levels/LevelFixture.h"

using leveltest::LevelFixture;

TEST_F(LevelFixture, FirstContactFailsASecondWithinTheGuardIsNotCounted) {
    ParkingManager* m = MakeLayout();
    engine::Ref<ParkingManager> manager = m;
    engine::GameObject* cone = MakeObstacle({0, 0.5f, 4.0f});
    auto* item = cone->GetComponent<CollisionItem>();
    Frames(1);
    ASSERT_EQ(item->triggerManager.get(), m);
    Hold(0, 1, 0, 150);  // drive into it
    EXPECT_TRUE(item->CanCollid);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalCollisions), 1);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1);
    EXPECT_FALSE(manager) << "the mission ended with the manager";
    EXPECT_TRUE(car_->body()->isKinematic());
    // Touch it again at once: nothing more is counted.
    car_->body()->isKinematic(false);
    Place({0, 0.6f, 1.0f});
    Hold(0, 1, 0, 60);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalCollisions), 1);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 1);
    Frames(200);
    EXPECT_FALSE(item->CanCollid) << "the guard lifts after 3 s";
}

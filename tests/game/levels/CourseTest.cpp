// The checkpoint course: only the current checkpoint is shown and they are taken in order; the
// guide arrow points at the current one; the indicators blink towards it; the clock's label.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Light.h"
#include "game/levels/ArrowFollow.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointManager.h"
#include "game/levels/FlashLight.h"
#include "game/levels/Timer.h"
#include "tests/game/levels/LevelFixture.h"

using leveltest::LevelFixture;

namespace {

// Builds on the level fixture's world and car: three checkpoints straight ahead, to the right and
// to the left, a pair of indicator lights on the car, and a guide arrow. The raw pointers only
// observe objects of the world, which the base TearDown destroys.
class CourseTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::GameObject* course = engine::GameObject::Create("Course");
        course->tag("CheckPoint");
        // The course stays inactive until its list is full and the indicators and arrow exist, so
        // its components first run with everything in place.
        course->SetActive(false);
        manager_ = course->AddComponent<CheckpointManager>();
        for (engine::Vector3 at :
             {engine::Vector3{0, 1, 10}, engine::Vector3{20, 1, 20}, engine::Vector3{-20, 1, 30}}) {
            engine::GameObject* g = engine::GameObject::Create("Checkpoint");
            g->transform()->SetParent(course->transform());
            g->transform()->position(at);
            auto* box = g->AddComponent<engine::BoxCollider>();
            box->size({3, 2, 1});
            box->isTrigger(true);
            g->AddComponent<Checkpoint>();
            manager_->checkpoints.emplace_back(g);
        }
        indicators_ = car_->gameObject()->AddComponent<FlashLight>();
        // The left lamp is added first, so `flashLights[0]` is the left one and `flashLights[1]`
        // the right.
        for (float x : {-0.8f, 0.8f}) {
            engine::GameObject* l = engine::GameObject::Create("Indicator");
            l->transform()->SetParent(car_->transform());
            l->transform()->localPosition({x, 0.3f, 2.0f});
            indicators_->flashLights.emplace_back(l->AddComponent<engine::Light>());
        }
        indicators_->fLeft = true;  // the scene's choice of the first side
        arrow_ = engine::GameObject::Create("Arrow");
        arrow_->AddComponent<ArrowFollow>();
        arrow_->AddComponent<ArrowAim>();
        course->SetActive(true);
        Frames(2);
    }
    // One flag per checkpoint in course order, read from each object's own active state, so a
    // comparison with a whole vector also catches a second checkpoint left visible.
    std::vector<bool> Shown() const {
        std::vector<bool> v;
        for (auto& c : manager_->checkpoints) {
            v.push_back(c->activeSelf());
        }
        return v;
    }
    CheckpointManager* manager_ = nullptr;
    FlashLight* indicators_ = nullptr;
    engine::GameObject* arrow_ = nullptr;
};

}  // namespace

TEST_F(CourseTest, CheckpointsInOrderOnlyTheCurrentShownNoneAfterTheLast) {
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(indicators_->isActive);
    Place({20, 0.6f, 20});  // the second, not yet current: hidden, so nothing happens
    EXPECT_EQ(manager_->currentCheckpoint, 0);
    Place({0, 0.6f, 10});
    EXPECT_EQ(manager_->currentCheckpoint, 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // Passing a checkpoint must also hand the next one to the indicators as their target.
    EXPECT_EQ(indicators_->tTarget.get(), manager_->checkpoints[1]->transform());
    Place({20, 0.6f, 20});
    Place({-20, 0.6f, 30});
    // After the last checkpoint the index equals the list size, 3, one past the end; `Current()`
    // must then give null instead of reading the list.
    EXPECT_EQ(manager_->currentCheckpoint, 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(manager_->Current(), nullptr);
}

TEST_F(CourseTest, ArrowPointsAtTheCurrentCheckpointAndIndicatorsBlinkTowardsIt) {
    // At 60 frames a second, 200 frames are about 3.3 s, just over that delay.
    Frames(200);  // the arrow finds its course after 3 s
    auto* follow = arrow_->GetComponent<ArrowFollow>();
    ASSERT_EQ(follow->checkManager.get(), manager_);
    // Checks the first and then the second checkpoint; the advance at the end of each pass leaves
    // the third one current.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Frames(1);
        const engine::Vector3 to =
            manager_->Current()->transform()->position() - arrow_->transform()->position();
        const engine::Vector3 fwd = arrow_->transform()->forward();
        // Cosine of the angle on the ground plane, so a height difference between arrow and
        // checkpoint doesn't count. Only `to` is normalised: an arrow tilted up or down has a
        // shorter horizontal part and scores lower. The 0.999 limit allows about 2.6 degrees.
        const float cosAngle = (fwd.x * to.x + fwd.z * to.z) / std::hypot(to.x, to.z);
        EXPECT_GT(cosAngle, 0.999f);
        manager_->NextCheckpoint();
    }
    // Target now on the car's left (checkpoint 3 at x = -20): left blinks after a right phase.
    manager_->currentCheckpoint = 0;
    manager_->NextCheckpoint();  // target the second, on the right
    Frames(2);
    EXPECT_TRUE(indicators_->fRight);
    EXPECT_FALSE(indicators_->fLeft);
    EXPECT_EQ(indicators_->flashLights[0]->intensity(), 0.0f) << "the left one is dark";
    // From the checkpoint at x = 20 to the one at x = -20: the target changes sides, and the
    // blinking side has to follow.
    manager_->NextCheckpoint();
    Frames(2);
    EXPECT_TRUE(indicators_->fLeft);
}

// 75.456 s is 1 minute, 15 seconds and 45.6 hundredths; the label cuts the fraction off, since
// rounding would show 46. Each field is padded to two digits.
TEST(CourseTimer, LabelIsMinutesSecondsHundredths) {
    EXPECT_EQ(Timer::Format(75.456f), "01 : 15 : 45");
    EXPECT_EQ(Timer::Format(0.0f), "00 : 00 : 00");
}

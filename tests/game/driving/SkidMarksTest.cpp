// Skid marks: a mark and the screech only above the slip threshold, the hysteresis band
// between the two thresholds, the road effect only on a surface tagged "Road", and a real
// sideways slide of a wheel collider leaving a mark.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/driving/SkidMarks.h"
#include "tests/game/driving/DrivingFixture.h"
#include "tests/game/driving/LevelCarKit.h"

using drivingtest::DrivingFixture;

namespace {

class SkidMarksTest : public DrivingFixture {
protected:
    // Puts the skid component on the given wheel with stand-alone templates, switched off so that
    // they do not act in the scene themselves. The sound loops and does not start on its own, so
    // isPlaying() follows the skid and the clip cannot run out between two checks.
    SkidMarks* MakeSkid(engine::GameObject* wheel) {
        auto* skid = wheel->AddComponent<SkidMarks>();
        markPrefab_ = engine::GameObject::Create("MarkPrefab");
        markPrefab_->SetActive(false);
        fxPrefab_ = engine::GameObject::Create("FxPrefab");
        fxPrefab_->SetActive(false);
        skid->skidMarkPrefab = markPrefab_;
        skid->roadFX = fxPrefab_;
        auto* sound = wheel->AddComponent<engine::AudioSource>();
        sound->playOnAwake = false;
        sound->loop = true;
        sound->clip = engine::Resources::Load<engine::AudioClip>("Sounds/ZQ");
        skid->skidSound = sound;
        return skid;
    }
    engine::GameObject* markPrefab_ = nullptr;
    engine::GameObject* fxPrefab_ = nullptr;
};

}  // namespace

TEST_F(SkidMarksTest, MarksAndScreechesOnlyAboveTheThresholdWithHysteresis) {
    engine::GameObject* ground = drivingtest::MakeGround({10, 1, 10}, "Untagged");
    auto* surface = ground->GetComponent<engine::Collider>();
    SkidMarks* skid = MakeSkid(engine::GameObject::Create("Wheel"));
    struct Case {
        float slip;
        bool skiding;
    };
    // One component takes these slips in turn, so the order matters. 0.05 does not start a skid,
    // -0.08 does (the size counts, not the sign), 0.05 then keeps it going, 0.01 ends it, and
    // 0.069 is not enough to start another.
    for (const Case c : {Case{0.05f, false}, Case{-0.08f, true}, Case{0.05f, true},
                         Case{0.01f, false}, Case{0.069f, false}}) {
        SCOPED_TRACE(c.slip);
        skid->Step(c.slip, surface);
        EXPECT_EQ(skid->skiding, c.skiding);
        EXPECT_EQ(skid->skidSound->isPlaying(), c.skiding);
    }
    ASSERT_TRUE(skid->skid);
    EXPECT_EQ(skid->skid->name(), "skid");
    EXPECT_FALSE(skid->road) << "no road effect off a surface tagged Road";
}

TEST_F(SkidMarksTest, RoadSurfaceAddsTheEffectAndMarksTrailInWorldSpace) {
    engine::GameObject* road = drivingtest::MakeGround({10, 1, 10}, "Road");
    engine::GameObject* wheel = engine::GameObject::Create("Wheel");
    SkidMarks* skid = MakeSkid(wheel);
    skid->Step(0.2f, road->GetComponent<engine::Collider>());
    ASSERT_TRUE(skid->road);
    EXPECT_EQ(skid->skid->transform()->parent(), wheel->transform());
    wheel->transform()->position({3, 0, 0});
    // The first step hangs the mark on the wheel and this one detaches it. The wheel moved to x =
    // 3 in between, so the mark must lie where the wheel is now, not at the origin where the skid
    // began.
    skid->Step(0.2f, road->GetComponent<engine::Collider>());
    EXPECT_EQ(skid->skid->transform()->parent(), nullptr) << "the mark is left on the road";
    EXPECT_FLOAT_EQ(skid->skid->transform()->position().x, 3.0f);
}

TEST_F(SkidMarksTest, ASlidingWheelColliderLeavesAMarkARollingOneDoesNot) {
    drivingtest::MakeGround();
    ParkingCar* car = drivingtest::MakeParkingCar();
    engine::GameObject* wheel = car->wheelColliders[0]->gameObject();
    SkidMarks* skid = MakeSkid(wheel);
    // Here Step is not called by hand: the component reads the slip from this wheel collider as
    // the world runs.
    skid->CorrespondingCollider = car->wheelColliders[0];
    Steps(60);
    car->body()->velocity({0, 0, 3});
    Steps(3);
    EXPECT_FALSE(skid->skiding) << "rolling straight";
    // Replaces the forward roll with 6 m/s straight across the wheels. Only two frames pass before
    // the check, so tyre grip has little time to wear the slide down.
    car->body()->velocity({6, 0, 0});
    Frames(2);
    EXPECT_TRUE(skid->skiding) << "sliding sideways";
    EXPECT_TRUE(skid->skid);
}

// The trailer set: the car's hitch collider entering the hitch volume joins the trailer to the
// car, hands over the trailer's lights, advances the course, and is used only once; a hitched
// trailer follows the car.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/driving/Trailer.h"
#include "game/driving/TrailerConnection.h"
#include "game/levels/CheckpointManager.h"
#include "game/levels/FlashLight.h"
#include "tests/game/driving/DrivingFixture.h"
#include "tests/game/driving/LevelCarKit.h"

using drivingtest::DrivingFixture;

namespace {

// Each light sits on an object of its own, so the test can tell the car's lights from the
// trailer's by pointer.
engine::Light* MakeLight(engine::GameObject* parent, const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetParent(parent->transform());
    return g->AddComponent<engine::Light>();
}

}  // namespace

// Runs in three stages: build a car with its own lights, a course and a loose trailer; back the
// car into the hitch volume and check what changed hands; then drive off and check that the
// trailer comes along. The stages share their objects, so a later one means nothing if the
// hitching failed.
TEST_F(DrivingFixture, HitchJoinsTrailerHandsOverLightsAndIsUsedOnce) {
    drivingtest::MakeGround();
    ParkingCar* car = drivingtest::MakeParkingCar({0, 0.6f, 0});
    car->brakeLights = {MakeLight(car->gameObject(), "BL"), MakeLight(car->gameObject(), "BR")};
    car->reverseLights = {MakeLight(car->gameObject(), "RL"), MakeLight(car->gameObject(), "RR")};
    auto* indicators = car->gameObject()->AddComponent<FlashLight>();
    indicators->flashLights = {MakeLight(car->gameObject(), "IL"),
                               MakeLight(car->gameObject(), "IR")};

    engine::GameObject* course = engine::GameObject::Create("Course");
    course->tag("CheckPoint");
    auto* manager = course->AddComponent<CheckpointManager>();

    engine::GameObject* trailerGo = engine::GameObject::Create("Trailer");
    trailerGo->tag("Trailer");
    trailerGo->transform()->position({0, 0.6f, -5.0f});
    trailerGo->AddComponent<engine::BoxCollider>()->size({1.8f, 0.6f, 3.0f});
    trailerGo->AddComponent<engine::Rigidbody>()->mass(300.0f);
    auto* hinge = trailerGo->AddComponent<engine::HingeJoint>();
    hinge->axis(engine::Vector3::up());
    // The anchor is local to the trailer: with its centre at z = -5 it lies at -2.5 in the world,
    // inside the hitch volume, which spans -3.1 to -2.1. The vertical axis lets the trailer swing
    // sideways behind the car.
    hinge->anchor({0, 0, 2.5f});
    auto* trailer = trailerGo->AddComponent<Trailer>();
    for (float x : {-0.8f, 0.8f}) {
        engine::GameObject* w = engine::GameObject::Create("TrailerWheel");
        w->transform()->SetParent(trailerGo->transform());
        w->transform()->localPosition({x, -0.1f, -0.5f});
        trailer->Wheel_Colliders.emplace_back(w->AddComponent<engine::WheelCollider>());
    }
    engine::GameObject* hitchGo = engine::GameObject::Create("Hitch");
    // The hitch is used once: it switches itself off and goes at the end of that frame.
    const engine::Ref<engine::GameObject> hitchRef(hitchGo);
    // The reference is tested before it is used, so this can still be asked after the hitch object
    // has been destroyed.
    auto hitchLive = [&] { return hitchRef && hitchRef->activeSelf(); };
    hitchGo->transform()->SetParent(course->transform());
    hitchGo->transform()->position({0, 0.8f, -2.6f});
    auto* box = hitchGo->AddComponent<engine::BoxCollider>();
    box->size({1, 1, 1});
    box->isTrigger(true);
    auto* hitch = hitchGo->AddComponent<TrailerConnection>();
    hitch->cJoint = trailerGo;
    // Brake and indicator lights are kept in arrays because the checks below compare the car's
    // lists with these very pointers.
    engine::Light* tb[2] = {MakeLight(trailerGo, "TB0"), MakeLight(trailerGo, "TB1")};
    engine::Light* ti[2] = {MakeLight(trailerGo, "TI0"), MakeLight(trailerGo, "TI1")};
    hitch->brakeLights = {tb[0], tb[1]};
    hitch->reverseLights = {MakeLight(trailerGo, "TR0"), MakeLight(trailerGo, "TR1")};
    hitch->flashLights = {ti[0], ti[1]};
    // One second for the car and the trailer to settle on their wheels before anything moves.
    Steps(50);

    // Back up until the car's hitch collider meets the volume.
    for (int i = 0; i < 200 && hitchLive(); ++i) {
        // Half throttle backwards. The loop ends as soon as the hitch switches off, so the car
        // does not keep pushing into the trailer, and the limit of 200 steps turns a missed hitch
        // into a failed check instead of an endless run.
        car->Drive(0, -0.5f, 0);
        Steps(1);
    }
    // Stops the test here on failure, as the checks that follow all assume a joined trailer.
    ASSERT_FALSE(hitchLive()) << "the car's hitch reached the volume";
    EXPECT_TRUE(trailer->isActive);
    EXPECT_EQ(hinge->connectedBody(), car->body());
    EXPECT_EQ(trailerGo->transform()->parent(), car->transform());
    EXPECT_EQ(manager->currentCheckpoint, 1) << "the hitch opens the course";
    // The car had two brake lights of its own in this list, so finding the trailer's shows that
    // the entries were replaced, not added behind the old ones.
    EXPECT_EQ(car->brakeLights[0].get(), tb[0]);
    EXPECT_EQ(car->brakeLights[1].get(), tb[1]);
    EXPECT_EQ(indicators->flashLights[1].get(), ti[1]);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Hitch"), nullptr) << "used once, then gone";

    // Measured right after joining, as the reference for the drive that follows.
    const float gap0 =
        engine::Vector3::Distance(car->transform()->position(), trailerGo->transform()->position());
    for (int i = 0; i < 200; ++i) {
        car->Drive(0, 1, 0);
        Steps(1);
    }
    // Rules out a false pass: two vehicles standing still would also keep their distance, so the
    // car must first have got well away from the hitch.
    EXPECT_GT(car->transform()->position().z, 5.0f);
    const float gap =
        engine::Vector3::Distance(car->transform()->position(), trailerGo->transform()->position());
    EXPECT_NEAR(gap, gap0, 0.3f) << "the trailer follows at the hitch";
}

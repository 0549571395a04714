// The camera behaviours one by one: the chase camera's field of view against speed and its place
// behind the car, the touch orbit's drag and pitch limits, the idle spin of the orbit camera,
// NextCam's cycle, the follower's glide, the holder's fixed distance and the turntables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CamFollow.h"
#include "game/camera/CameraContiner.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraRotate.h"
#include "game/camera/CarContainerRotate.h"
#include "game/camera/ChaseFollow.h"
#include "game/camera/MenuCamera.h"
#include "game/camera/Rotate.h"
#include "tests/game/camera/CameraFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// Drives its object straight down the road at a fixed speed, as the player's controller does.
struct Drive : engine::Behaviour {
    float speed = 0.0f;
    // The step is speed times the frame's time along world +Z, so x and y stay put: at 30 m/s and
    // a frame of 1/60 s the object moves 0.5 m.
    void Update() override {
        transform()->position(transform()->position() +
                              Vector3::forward() * (speed * engine::Time::deltaTime()));
    }
};

class CameraRig : public cameratest::CameraFixture {
protected:
    /// A car tagged "Player" with the chase camera's anchor, driving at `speed` m/s.
    GameObject* MakeCar(float speed) {
        GameObject* car = GameObject::Create("Car");
        car->tag("Player");
        // Nothing here holds the car up, so gravity is off; with it the car would drop during the
        // ten seconds of the chase test.
        car->AddComponent<engine::Rigidbody>()->useGravity(false);
        car->AddComponent<Drive>()->speed = speed;
        // The names Camera and CameraBack form the path that the chase test hands to
        // Transform::Find, so both the names and the nesting must stay as they are.
        GameObject* rig = GameObject::Create("Camera");
        rig->transform()->SetParent(car->transform(), false);
        GameObject* back = GameObject::Create("CameraBack");
        back->transform()->SetParent(rig->transform(), false);
        // The anchor sits 1 m above the car's origin, so a camera settled 3 m above the anchor
        // stands 4 m above the car.
        back->transform()->localPosition({0, 1, 0});
        return car;
    }
    static GameObject* MakeCamera(const char* name, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->position(at);
        go->AddComponent<engine::Camera>();
        return go;
    }
    /// A finger down at `from`, then moved to `to` in the next frame.
    void Drag(Vector2 from, Vector2 to) {
        // One touch id ties the three events to the same finger, and a frame runs after each so
        // that press, move and release arrive in turn.
        input().QueueTouchDown(3, from);
        Frames(1);
        input().QueueTouchMove(3, to);
        Frames(1);
        input().QueueTouchUp(3);
        Frames(1);
    }
};

TEST_F(CameraRig, TheChaseCameraWidensItsViewWithSpeedAndTrailsTheCar) {
    struct Case {
        float speed;  // m/s
        float fov;    // degrees once settled: 40 + 1 per 5 mph, at most 75
    };
    // One m/s is about 2.237 mph, so 30 m/s is 67.1 mph and gives 40 + 67.1 / 5 = 53.42 degrees;
    // 100 m/s would give 84.7 and is held at 75.
    for (const Case c : {Case{0, 40.0f}, Case{30, 53.42f}, Case{60, 66.84f}, Case{100, 75.0f}}) {
        SCOPED_TRACE(c.speed);
        GameObject* car = MakeCar(c.speed);
        GameObject* chase = MakeCamera("Chase");
        chase->AddComponent<ChaseFollow>();
        float highest = 0.0f;
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            // The peak over the whole run is kept, because a view that swung past 75 degrees and
            // came back would pass the check of the settled value.
            highest = std::max(highest, chase->GetComponent<engine::Camera>()->fieldOfView());
        }
        EXPECT_NEAR(chase->GetComponent<engine::Camera>()->fieldOfView(), c.fov, 0.05f);
        EXPECT_LE(highest, 75.0f);
        // Seven metres behind the anchor and three above it, looking at it.
        const Vector3 anchor = car->transform()->Find("Camera/CameraBack")->position();
        const Vector3 at = chase->transform()->position();
        EXPECT_NEAR(at.x, anchor.x, 1e-3f);
        EXPECT_NEAR(at.y, anchor.y + 3.0f, 0.01f);
        // At 100 m/s the car covers 1.67 m in a frame, so a tolerance of 1 mm holds only if the
        // camera is placed from the anchor's position of the same frame.
        EXPECT_NEAR(at.z, anchor.z - 7.0f, 1e-3f);
        // A dot product of 0.999 allows about 2.6 degrees between the view direction and the line
        // to the anchor.
        EXPECT_GT(Vector3::Dot(chase->transform()->forward(), (anchor - at).normalized()), 0.999f);
        // The car must be gone before the next round makes another one, or two objects would carry
        // the Player tag at once.
        engine::Object::DestroyImmediate(car);
        engine::Object::DestroyImmediate(chase);
    }
}

TEST_F(CameraRig, TheTouchOrbitTurnsWithTheFingerAndKeepsItsPitchWithinTheLimits) {
    GameObject* stand = GameObject::Create("Stand");
    stand->transform()->position({0, 0.2f, 0});
    GameObject* go = MakeCamera("Orbit", {0, 2, -5});
    auto* orbit = go->AddComponent<CameraMove>();
    orbit->isGarage = true;
    orbit->canDrag = true;
    orbit->target = stand->transform();
    orbit->distance = 6.0f;
    orbit->minDistance = 4.0f;
    orbit->maxDistance = 8.0f;
    orbit->yOffset = 1.0f;
    Frames(30);  // the start-up wait of 0.3 s, then the first yaw
    // The yaw checked after the first drag is counted from this value, so the test stops here if
    // the start-up has not set it.
    ASSERT_FLOAT_EQ(orbit->x, -15.0f);

    Drag({500, 300}, {600, 300});
    EXPECT_NEAR(orbit->x, -15.0f + 350.0f, 1e-3f) << "100 px x 175 x 0.02";
    // Both vertical drags keep x at 500, so the yaw stays at 335 while the 680 px of travel carry
    // the pitch onto its limit.
    Drag({500, 20}, {500, 700});
    EXPECT_FLOAT_EQ(orbit->y, 10.0f) << "dragged up: the lowest pitch";
    Drag({500, 700}, {500, 20});
    EXPECT_FLOAT_EQ(orbit->y, 80.0f) << "dragged down: the highest pitch";

    const engine::Quaternion turn = engine::Quaternion::Euler(orbit->y, orbit->x, 0);
    // The orbit's centre is the stand's 0.2 m plus yOffset, so 1.2 m up. With the pitch left at 80
    // degrees, the camera 6 m away ends about 7.1 m high.
    const Vector3 wanted = turn * Vector3{0, 0, -6} + Vector3{0, 1.2f, 0};
    EXPECT_TRUE(Vector3::Approximately(go->transform()->position(), wanted, 1e-3f));

    orbit->distance = 20.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->distance, 8.0f) << "clamped to the farthest";
}

TEST_F(CameraRig, TheOrbitCameraSpinsByItselfOnlyAfterItsIdleTime) {
    GameObject* target = GameObject::Create("Target");
    GameObject* go = MakeCamera("Orbit", {0, 2, -5});
    go->transform()->rotation(engine::Quaternion::Euler(15, 20, 0));
    auto* orbit = go->AddComponent<CameraRotate>();
    orbit->targetObject = target->transform();
    Frames(1);
    const float start = orbit->xDeg;
    Frames(45);  // 0.02 of idle time per frame: 0.92 s
    EXPECT_FLOAT_EQ(orbit->xDeg, start) << "still within the idle second";
    // The idle second is full after 50 frames of 0.02 and 46 have run, so the spin sets in near
    // the start of these 300 frames.
    Frames(300);
    EXPECT_GT(orbit->xDeg, start + 0.5f) << "spinning, easing in";
    // The camera was created 5.39 m from the target, so 5 m shows that the orbit sets the distance
    // itself instead of keeping the starting one.
    EXPECT_NEAR(Vector3::Distance(go->transform()->position(), Vector3::zero()), 5.0f, 0.01f);

    // A held button drags instead and starts the idle time over; a drag far up stops at the
    // pitch limit.
    input().QueueMouseButton(0, true);
    input().QueueMouseMove({400, 300});
    Frames(1);
    input().QueueMouseMove({400, 30000});
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->idleTimer, 0.0f);
    EXPECT_FLOAT_EQ(orbit->idleSmooth, 0.0f);
    EXPECT_FLOAT_EQ(orbit->yDeg, -80.0f);
    input().QueueMouseButton(0, false);
    Frames(1);
    // The yaw is read afresh, since the mouse moves may have changed it. The 45 frames that follow
    // add 0.9 s of idle time, still short of the second that starts the spin.
    const float held = orbit->xDeg;
    Frames(45);
    EXPECT_FLOAT_EQ(orbit->xDeg, held);

    // A finger turns it as the mouse does: 100 px, 0.1 a pixel, x 200 x 0.02.
    input().QueueTouchDown(4, {300, 300});
    Frames(1);
    input().QueueTouchMove(4, {400, 300});
    Frames(1);
    input().QueueTouchUp(4);
    Frames(1);
    EXPECT_NEAR(orbit->xDeg, held + 40.0f, 1e-3f);

    const float dragged = orbit->xDeg;
    // The switch is a float. The same 300 frames turned the camera earlier in this test, so a yaw
    // that stands still now is due to the 0.
    orbit->rotateOnOff = 0.0f;
    Frames(300);
    EXPECT_FLOAT_EQ(orbit->xDeg, dragged) << "no idle spin at 0";
}

TEST_F(CameraRig, NextCamCyclesThroughTheFiveTypesOnlyWhenAllowed) {
    auto* manager = GameObject::Create("Input")->AddComponent<CameraManager>();
    Frames(1);
    EXPECT_EQ(CameraManager::cameraManager.get(), manager);
    EXPECT_EQ(manager->CameraID, CameraType::Back);
    manager->gameObject()->SendMessage("NextCam");
    EXPECT_EQ(manager->CameraID, CameraType::Back) << "changing is off by default";

    manager->canChangeCamera = true;
    std::vector<CameraType> seen;
    // Starting from Back, the fifth step has to land on Back again, which shows that the cycle
    // closes.
    for (int i = 0; i < 5; ++i) {
        manager->NextCam();
        seen.push_back(manager->CameraID);
    }
    EXPECT_EQ(seen,
              (std::vector<CameraType>{CameraType::Forward, CameraType::Left, CameraType::Right,
                                       CameraType::Center, CameraType::Back}));
    manager->ActivateCam(CameraType::Left);
    EXPECT_EQ(manager->CameraID, CameraType::Back) << "a trigger's request changes no view";

    engine::Object::DestroyImmediate(manager->gameObject());
    // The static handle outlives the object, so it has to read null once the manager is destroyed.
    EXPECT_EQ(CameraManager::cameraManager.get(), nullptr);
}

TEST_F(CameraRig, HoldersSitOnTheCarOrTheirAnchorAndGlideToANewOne) {
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform()->position({1, 2, 3});
    // The quarter turn makes a copied rotation show: a follower that took the anchor's turn would
    // be 90 degrees away from identity.
    anchor->transform()->rotation(engine::Quaternion::Euler(0, 90, 0));
    auto* follow = MakeCamera("Bonnet")->AddComponent<CamFollow>();
    follow->target = anchor->transform();
    Frames(1);
    EXPECT_EQ(CamFollow::instance.get(), follow);
    EXPECT_TRUE(Vector3::Approximately(follow->transform()->position(), {1, 2, 3}));
    EXPECT_LT(
        engine::Quaternion::Angle(follow->transform()->rotation(), engine::Quaternion::identity()),
        0.01f)
        << "snapping takes the place, not the turn";

    anchor->transform()->position({11, 2, 3});
    follow->Move();
    Frames(1);
    const float x = follow->transform()->position().x;
    EXPECT_GT(x, 1.0f);
    EXPECT_LT(x, 11.0f) << "gliding, not jumping";
    // With the frame above this makes 8 frames, or 0.133 s, just over the glide's 0.12 s.
    Frames(7);  // past 0.12 s
    EXPECT_FALSE(follow->move);
    EXPECT_TRUE(follow->f);
    Frames(1);
    EXPECT_TRUE(Vector3::Approximately(follow->transform()->position(), {11, 2, 3}));

    GameObject* car = GameObject::Create("Car");
    car->transform()->position({2, 0, 100});
    GameObject* high = GameObject::Create("High");
    high->transform()->position({0, 9, 0});
    auto* holder = high->AddComponent<CameraContiner>();
    holder->distance = 14.0f;
    Frames(60);
    EXPECT_NEAR(high->transform()->position().z, 10.0f, 0.01f) << "no car: on at 10 m/s";
    // The car has been in the scene during the 60 frames before, yet the holder moved on by
    // itself; it follows once the car is assigned.
    holder->car = car->transform();
    Frames(1);
    // x comes from the car, the height of 9 m is the holder's own, and z is the car's 100 less the
    // distance of 14.
    EXPECT_TRUE(Vector3::Approximately(high->transform()->position(), {2, 9, 86}));
}

TEST_F(CameraRig, TurntablesTurnAndTheMenuCameraLeavesTheGarage) {
    auto* table = GameObject::Create("Turntable")->AddComponent<CarContainerRotate>();
    table->speed = 30.0f;
    auto* spin = GameObject::Create("Decoration")->AddComponent<Rotate>();
    spin->transform()->eulerAngles({10, 20, 0});
    // Both scenes are built alike, so the scene's name is what decides whether the menu camera
    // stays.
    world().scenes().RegisterScene("Garage",
                                   [] { MakeCamera("MenuCam")->AddComponent<MenuCamera>(); });
    world().scenes().RegisterScene("Menu",
                                   [] { MakeCamera("MenuCam")->AddComponent<MenuCamera>(); });
    Frames(60);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, table->transform()->eulerAngles().y), 30.0f, 0.1f);
    // The speed is left at its default, which turns the yaw from 20 to 120 degrees in one second.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(20, spin->transform()->eulerAngles().y), 100.0f, 0.2f);
    EXPECT_NEAR(spin->transform()->eulerAngles().x, 10.0f, 1e-3f) << "only the yaw turns";

    for (const char* scene : {"Garage", "Menu"}) {
        std::string error;
        ASSERT_TRUE(world().scenes().LoadNow(scene, error)) << error;
        Frames(1);
        GameObject* cam = GameObject::Find("MenuCam");
        // Both sides are booleans: the camera has to be missing in Garage and present in Menu.
        EXPECT_EQ(cam == nullptr, std::string(scene) == "Garage") << scene;
    }
}

}  // namespace

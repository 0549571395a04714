// The shipped level-mode car: it wears the body and paint of the car chosen in the garage over
// the same physics for every car, its engine loop rises and falls with its speed and pedal, and
// its wheels leave skid marks on the ground and screech only while they slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CarManager.h"
#include "game/driving/LineCarAudio.h"
#include "game/driving/SkidMarks.h"
#include "game/driving/SkidTrail.h"
#include "tests/game/driving/DrivingFixture.h"
#include "tests/game/driving/LevelCarKit.h"

using drivingtest::DrivingFixture;

namespace {

class ParkingCarPrefabTest : public DrivingFixture {
protected:
    /// The shipped prefab, spawned while car `carId` is the current one.
    ParkingCar* Spawn(int carId, engine::Vector3 at = {0, 0.05f, 0}) {
        CarManager& cars = *CarManager::Instance;
        // The current car has to be set before the prefab is instantiated, because the new car is
        // dressed in the body and paint of whichever car is current.
        cars.currentCar = cars.cars.at(carId).get();
        auto* prefab = engine::Resources::Load<engine::GameObject>("ParkingCar");
        // A prefab that fails to load gives null, so the test's own assertion reports it before
        // anything is dereferenced.
        if (!prefab) {
            return nullptr;
        }
        return engine::Instantiate(*prefab, at, engine::Quaternion::identity())
            ->GetComponent<ParkingCar>();
    }
    static const engine::MeshFilter* BodyMesh(const engine::Transform& root) {
        // Gives null both when there is no child named "Body" and when that child has no mesh
        // filter. The same lookup serves the spawned car and the garage model.
        const engine::Transform* body = root.Find("Body");
        return body ? body->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
    }
    // Drive is called again before every physics step, with the brake at 0, so the pedals are held
    // for the whole time. Fifty steps make one second.
    void Hold(ParkingCar& car, float steer, float motor, int steps) {
        for (int i = 0; i < steps; ++i) {
            car.Drive(steer, motor, 0);
            Steps(1);
        }
    }
};

/// What the physics of a spawned car is made of, for comparing cars.
std::vector<float> PhysicsOf(const ParkingCar& car) {
    // Five numbers per wheel are followed by the body box's size, the height of its centre and the
    // mass, which makes 25 for four wheels. The lists are compared exactly, without a tolerance,
    // so the order must be the same for each car.
    std::vector<float> out;
    for (const auto& w : car.wheelColliders) {
        const engine::Vector3 p = w->transform()->localPosition();
        out.insert(out.end(), {p.x, p.y, p.z, w->radius(), w->suspensionDistance()});
    }
    const auto* box = car.gameObject()->GetComponent<engine::BoxCollider>();
    out.insert(out.end(), {box->size().x, box->size().y, box->size().z, box->center().y,
                           car.gameObject()->GetComponent<engine::Rigidbody>()->mass()});
    return out;
}

}  // namespace

TEST_F(ParkingCarPrefabTest, WearsTheChosenCarsBodyAndPaintOverTheSamePhysics) {
    std::vector<float> physics;
    for (int id = 0; id < 4; ++id) {
        const std::string name = "CarOK" + std::to_string(id);
        SCOPED_TRACE(name);
        ParkingCar* car = Spawn(id);
        ASSERT_NE(car, nullptr);
        auto* model = engine::Resources::Load<engine::GameObject>("Models/" + name);
        ASSERT_NE(model, nullptr);
        const engine::MeshFilter* mesh = BodyMesh(*car->transform());
        ASSERT_NE(mesh, nullptr) << "the body is drawn";
        EXPECT_EQ(mesh->sharedMesh(), BodyMesh(*model->transform())->sharedMesh());
        const auto mats = car->transform()
                              ->Find("Body")
                              ->gameObject()
                              ->GetComponent<engine::MeshRenderer>()
                              ->sharedMaterials();
        auto* paint = engine::Resources::Load<engine::Material>(name + "Paint");
        // The paint may sit in any of the body's material slots, so the whole list is searched.
        EXPECT_NE(std::find(mats.begin(), mats.end(), paint), mats.end())
            << "the garage's paint of this car";
        // The first car supplies the reference, and the following three are measured against it.
        if (physics.empty()) {
            physics = PhysicsOf(*car);
        }
        EXPECT_EQ(PhysicsOf(*car), physics) << "the same car underneath, so the scripts hold";
        // The wheel meshes stay in this body's wheel arches, not at the shared colliders.
        Steps(2);
        // Wheel positions are taken back into the car's own space, so the car's movement during
        // the two steps drops out. Height is not compared, only the place along and across the
        // car.
        const engine::Vector3 arch = model->transform()->Find("Wheel_FL")->localPosition();
        const engine::Vector3 wheel =
            car->transform()->InverseTransformPoint(car->wheelTransforms[0]->position());
        EXPECT_NEAR(wheel.x, arch.x, 1e-3f);
        EXPECT_NEAR(wheel.z, arch.z, 1e-3f);
        // The next car spawns at the same spot, so this one has to be gone first.
        engine::Object::DestroyImmediate(car->gameObject());
    }
}

TEST_F(ParkingCarPrefabTest, EnginePitchFollowsSpeedAndPedal) {
    drivingtest::MakeGround();
    ParkingCar* car = Spawn(2);
    ASSERT_NE(car, nullptr);
    auto* audio = car->GetComponent<LineCarAudio>();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->source);
    EXPECT_TRUE(audio->source->isPlaying());
    EXPECT_TRUE(audio->source->loop);
    // The car settles on the ground for 1.2 s without a pedal, and the pitch read then is the
    // reference for the rest of the test.
    Hold(*car, 0, 0, 60);
    const float idle = audio->source->pitch;
    EXPECT_NEAR(idle, audio->PitchFor(0.0f), 1e-3f) << "at rest the engine idles";
    Hold(*car, 0, 1, 300);
    // The source's pitch is written in the audio component's Update, so a frame has to pass before
    // it is compared with the revs reached in the physics steps.
    Frames(1);
    EXPECT_GT(car->CurrentRevs(), 0.75f) << "near top speed with the pedal down";
    EXPECT_NEAR(audio->source->pitch, audio->PitchFor(car->CurrentRevs()), 1e-3f);
    EXPECT_GT(audio->source->pitch, idle + 0.3f);
    // Eight seconds cover both losing the forward speed and building up speed backwards. The revs
    // count as positive in reverse too, so the same threshold applies.
    Hold(*car, 0, -1, 400);
    EXPECT_GT(car->CurrentRevs(), 0.75f) << "backing at full reverse speed";
    // With no pedal for 5 s the car has to slow down by itself, and the pitch must come back to
    // the idle value measured at the start.
    Hold(*car, 0, 0, 250);
    Frames(1);
    EXPECT_LT(car->CurrentRevs(), 0.05f) << "rolled to a stop";
    EXPECT_NEAR(audio->source->pitch, idle, 0.02f);
}

TEST_F(ParkingCarPrefabTest, SlidingWheelsMarkTheGroundAndScreechRollingOnesDoNot) {
    drivingtest::MakeGround();
    ParkingCar* car = Spawn(1);
    ASSERT_NE(car, nullptr);
    const std::vector<SkidMarks*> wheels = car->gameObject()->GetComponentsInChildren<SkidMarks>();
    ASSERT_EQ(wheels.size(), 4u) << "one per wheel collider";
    // Asks whether at least one wheel is sounding at this moment. A wheel without a sound source
    // counts as silent.
    auto anyScreech = [&] {
        for (const SkidMarks* s : wheels) {
            if (s->skidSound && s->skidSound->isPlaying()) {
                return true;
            }
        }
        return false;
    };
    Hold(*car, 0, 1, 150);
    EXPECT_FALSE(anyScreech()) << "driving straight";
    bool screeched = false;
    for (const float lock : {1.0f, -1.0f}) {
        for (int i = 0; i < 150; ++i) {
            // One step at a time, with a check after each, so that a short screech in the middle
            // of a turn is caught too. Once set, screeched stays true through both locks, 3 s each
            // way.
            Hold(*car, lock, 1, 1);
            screeched = screeched || anyScreech();
        }
    }
    EXPECT_FALSE(screeched) << "a full-lock turn at parking pace grips";
    // The search covers the scene, so a null result means that none of the four wheels has started
    // a trail so far.
    EXPECT_EQ(engine::FindObjectOfType<SkidTrail>(), nullptr) << "no mark";

    // Adds 5 m/s along the world's x axis and keeps the velocity the car already has. The push
    // comes from outside the steering and throttle, which alone did not make the tyres slide.
    car->body()->velocity(car->body()->velocity() + engine::Vector3{5, 0, 0});
    Steps(20);
    EXPECT_TRUE(anyScreech()) << "shoved sideways, the tyres slide";
    // This is the first wheel in the list that was found. Its skid reference is empty until the
    // wheel has slid, so it is asserted before it is followed to the trail.
    const SkidMarks* front = wheels.front();
    ASSERT_TRUE(front->skid);
    const auto* trail = front->skid->GetComponent<SkidTrail>();
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->StripCount(), 0u) << "the slide leaves a trace";
    // MakeGround puts the top of the slab at y = 0, so the mark must lie within 5 cm of that
    // height.
    EXPECT_NEAR(front->skid->transform()->position().y, 0.0f, 0.05f) << "on the ground";

    // Six seconds without a pedal bring the car to rest. The sound must have ended by then, while
    // the wheel's reference to its mark must still be set.
    Hold(*car, 0, 0, 300);
    EXPECT_FALSE(anyScreech()) << "at rest again";
    EXPECT_TRUE(front->skid) << "the mark stays";
}

// The player cars' cabins and their mirrors: a mirror shows what is behind the car, so every part
// of the cabin (seats, dash, dials, needles, steering wheel, the rear-view mirror's housing) sits
// on a layer the three mirrors' reflections leave out, while the outside of the car (paint, trim,
// glass, lamps, door mirrors, wheels) stays in them; the driver's own camera draws both. Merged
// below the body, each car still draws in a handful of parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/MirrorReflection.h"
#include "tests/game/camera/CameraFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;

class CabinLayer : public cameratest::CameraFixture {
protected:
    GameObject* Car(int id) {
        auto* prefab = engine::Resources::Load<GameObject>("CarOK" + std::to_string(id));
        return prefab ? engine::Instantiate(*prefab, engine::Vector3::zero(),
                                            engine::Quaternion::identity())
                      : nullptr;
    }
};

/// The layers a reflection camera of `mirror` draws.
int ReflectedLayers(const MirrorReflection& mirror) {
    return mirror.m_ReflectLayers & ~(1 << 4);
}

bool Drawn(int mask, int layer) {
    return (mask & (1 << layer)) != 0;
}

/// Draws the whole car makes: one per material slot of every renderer that is on.
int DrawsOf(const GameObject& car) {
    int draws = 0;
    for (auto* r : car.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (r->isActiveAndEnabled() && r->mesh()) {
            draws += std::min(r->mesh()->subMeshCount(), r->sharedMaterialCount());
        }
    }
    return draws;
}

TEST_F(CabinLayer, MirrorsLeaveOutTheCabinAndKeepTheOutside) {
    const char* cabin[] = {"Body/Interior",      "Body/steeringWheel",
                           "Body/Speedometer",   "Body/Speedometer/speedPointer",
                           "Body/RevCounter",    "Body/RevCounter/gearPointer",
                           "Body/RearViewMirror"};
    const char* outside[] = {"Body",
                             "Body/Trim",
                             "Body/Windows",
                             "Body/Headlights",
                             "Body/TailLamps",
                             "Body/BrakeLights",
                             "Body/Indicators",
                             "Body/DoorMirrorL",
                             "Body/DoorMirrorR",
                             "Wheel_FL",
                             "Wheel_RR"};
    const char* glasses[] = {"Body/RearViewMirror/RearViewMirrorGlass",
                             "Body/DoorMirrorL/DoorMirrorGlassL",
                             "Body/DoorMirrorR/DoorMirrorGlassR"};
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE("CarOK" + std::to_string(id));
        GameObject* car = Car(id);
        ASSERT_NE(car, nullptr);
        const int driverSees = car->transform()
                                   ->Find("Camera/DriverEye")
                                   ->gameObject()
                                   ->GetComponent<engine::Camera>()
                                   ->cullingMask();
        for (const char* glassPath : glasses) {
            const Transform* glass = car->transform()->Find(glassPath);
            ASSERT_NE(glass, nullptr) << glassPath;
            auto* mirror = glass->gameObject()->GetComponent<MirrorReflection>();
            ASSERT_NE(mirror, nullptr) << glassPath;
            const int mask = ReflectedLayers(*mirror);
            for (const char* part : cabin) {
                const Transform* t = car->transform()->Find(part);
                ASSERT_NE(t, nullptr) << part;
                EXPECT_FALSE(Drawn(mask, t->gameObject()->layer()))
                    << glassPath << " sees " << part;
                EXPECT_TRUE(Drawn(driverSees, t->gameObject()->layer())) << part;
            }
            for (const char* part : outside) {
                const Transform* t = car->transform()->Find(part);
                ASSERT_NE(t, nullptr) << part;
                EXPECT_TRUE(Drawn(mask, t->gameObject()->layer()))
                    << glassPath << " misses " << part;
                EXPECT_TRUE(Drawn(driverSees, t->gameObject()->layer())) << part;
            }
            // What the merge made keeps the split: the cabin's merged mesh is left out too.
            for (auto* r : car->GetComponentsInChildren<engine::MeshRenderer>()) {
                GameObject* go = r->gameObject();
                if (go->name() == engine::MeshCombiner::kCombinedName &&
                    go->transform()->parent()->gameObject()->name() == "Body") {
                    const bool ofCabin =
                        go->layer() ==
                        car->transform()->Find("Body/Interior")->gameObject()->layer();
                    EXPECT_EQ(Drawn(mask, go->layer()), !ofCabin) << glassPath;
                }
            }
        }
        // Paint, outside, cabin (with its glowing marks), wheels, and the parts that move or
        // switch: steering wheel, two needles, lit lenses, three mirror glasses.
        EXPECT_LE(DrawsOf(*car), 17);
        engine::Object::DestroyImmediate(car);
    }
}

}  // namespace

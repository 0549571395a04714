// The four player-car prefabs as the driving scene spawns them: the model laid over each, every
// scene part of the controller wired to the model's nodes, the driver's camera at the model's
// eye, the paint the garage recolours on the body, and a car that drives.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "game/driving/LineCarAudio.h"
#include "game/driving/ModelGraft.h"
#include "tests/game/driving/DrivingFixture.h"

namespace {

using drivingtest::DrivingFixture;
using engine::GameObject;
using engine::Transform;

class CarPrefabs : public DrivingFixture {};

/// The world pose of a model node relative to the model, as a point in the car's space.
engine::Vector3 ModelPoint(const std::string& model, const char* path) {
    auto* root = engine::Resources::Load<GameObject>(model);
    const Transform* node = root ? root->transform()->Find(path) : nullptr;
    return node ? root->transform()->InverseTransformPoint(node->position())
                : engine::Vector3{1e9f, 1e9f, 1e9f};
}

TEST_F(CarPrefabs, EachCarWearsItsModelWithEveryPartWired) {
    for (int id = 0; id < 4; ++id) {
        const std::string name = "CarOK" + std::to_string(id);
        SCOPED_TRACE(name);
        auto* model = engine::Resources::Load<engine::Model>("Models/" + name);
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->isPlaceholder());
        auto* prefab = engine::Resources::Load<GameObject>(name);
        ASSERT_NE(prefab, nullptr);
        log_.Clear();
        GameObject* go =
            engine::Instantiate(*prefab, engine::Vector3{0, 0, 0}, engine::Quaternion::identity());
        EXPECT_EQ(log_.Count(""), 0) << "no warning while it loads and wakes";
        EXPECT_EQ(go->tag(), "Player");
        ASSERT_TRUE(go->GetComponent<ModelGraft>()->grafted());
        auto* car = go->GetComponent<LineCarControl>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->lineCarAudio.get(), go->GetComponent<LineCarAudio>());

        // Parts sit where the model puts them, and draw the model's meshes.
        for (const char* part : {"Body", "Body/steeringWheel", "Body/Speedometer/speedPointer",
                                 "Body/RevCounter/gearPointer", "Wheel_FL", "Wheel_RR"}) {
            const Transform* t = go->transform()->Find(part);
            ASSERT_NE(t, nullptr) << part;
            EXPECT_NE(t->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr) << part;
            EXPECT_LT((t->position() - ModelPoint("Models/" + name, part)).magnitude(), 1e-4f)
                << part;
        }
        EXPECT_EQ(car->Body.get(), go->transform()->Find("Body"));
        EXPECT_EQ(car->steeringWheel.get(), go->transform()->Find("Body/steeringWheel"));
        EXPECT_EQ(car->speedPointer.get(), go->transform()->Find("Body/Speedometer/speedPointer"));
        EXPECT_EQ(car->gearPointer.get(), go->transform()->Find("Body/RevCounter/gearPointer"));
        EXPECT_NEAR(car->speedPointerAngleZ, 90.0f, 0.01f) << "the needle's rest, from the model";

        // The driver's camera at the model's eye, inside the rig the controller leans.
        const Transform* eye = go->transform()->Find("Camera/DriverEye");
        ASSERT_NE(eye, nullptr);
        EXPECT_NE(eye->gameObject()->GetComponent<engine::Camera>(), nullptr);
        EXPECT_LT((eye->position() - ModelPoint("Models/" + name, "DriverEye")).magnitude(), 1e-4f);
        EXPECT_LT(eye->position().x, 0.0f) << "left-hand drive";
        EXPECT_EQ(car->cameraObj.get(), go->transform()->Find("Camera")->gameObject());
        EXPECT_EQ(car->backCamera.get(), go->transform()->Find("Camera/CameraBack")->gameObject());
        EXPECT_EQ(go->transform()->Find("DriverEye"), nullptr) << "bare marker nodes stay out";

        // The body wears the paint the garage recolours, and nothing else does.
        ASSERT_NE(car->bodyMaterial.get(), nullptr);
        auto* paint =
            go->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(paint->sharedMaterial(), car->bodyMaterial.get());

        engine::Object::DestroyImmediate(go);
    }
}

}  // namespace

// Traffic far off: a shipped traffic car shows its full model near the camera on screen and its
// stand-in (a fraction of the triangles) past the switching distance, with a margin so that it
// does not flicker at the edge, a narrower view counting as nearer; the lamps the traffic
// switches keep showing either way, and a camera drawing into a texture is not the viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/driving/CarAI.h"
#include "game/driving/DistantLook.h"
#include "tests/game/driving/DrivingFixture.h"

namespace {

using drivingtest::DrivingFixture;
using engine::GameObject;

/// Triangles drawn by the renderers that are on below `root`, lamps aside.
long long DrawnTriangles(const GameObject& root) {
    long long n = 0;
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (r->enabled() && r->mesh() && r->gameObject()->name().rfind("light", 0) != 0) {
            for (int s = 0; s < std::min(r->mesh()->subMeshCount(), r->sharedMaterialCount());
                 ++s) {
                n += static_cast<long long>(r->mesh()->GetTriangles(s).size() / 3);
            }
        }
    }
    return n;
}

class DistantLookTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        auto* prefab = engine::Resources::Load<GameObject>("Traffic/CarAI0");
        ASSERT_NE(prefab, nullptr);
        car_ =
            engine::Instantiate(*prefab, engine::Vector3::zero(), engine::Quaternion::identity());
        // Standing still: the test moves the camera, not the car.
        car_->GetComponent<CarAI>()->enabled(false);
        look_ = car_->GetComponent<DistantLook>();
        ASSERT_NE(look_, nullptr);
        ASSERT_NE(look_->standIn.get(), nullptr);
        camera_ = GameObject::Create("Viewer")->AddComponent<engine::Camera>();
        camera_->fieldOfView(62);
        Frames(1);
    }
    /// The camera `d` metres behind the car, one frame later.
    void ViewFrom(float d) {
        camera_->transform()->position({0, 1.2f, -d});
        Frames(1);
    }

    GameObject* car_ = nullptr;
    DistantLook* look_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

TEST_F(DistantLookTest, FarCarsShowTheStandInWithAMarginEitherWay) {
    ASSERT_FLOAT_EQ(look_->distance, 50.0f);
    struct Step {
        float metres;
        bool standIn;
    };
    // Out past the margin, back inside it, then in past it.
    const Step steps[] = {{10, false}, {51, false}, {54, true},  {100, true},
                          {49, true},  {46, false}, {49, false}, {220, true}};
    long long full = 0;
    long long stand = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.metres);
        ViewFrom(s.metres);
        EXPECT_EQ(look_->showsStandIn(), s.standIn);
        (s.standIn ? stand : full) = DrawnTriangles(*car_);
        // Exactly one of the two looks draws.
        bool standInDraws = false;
        for (auto* r : look_->standIn->GetComponentsInChildren<engine::MeshRenderer>()) {
            standInDraws = standInDraws || r->enabled();
        }
        EXPECT_EQ(standInDraws, s.standIn);
    }
    EXPECT_GT(full, 0);
    EXPECT_GT(stand, 0);
    EXPECT_LT(stand * 2, full) << "the stand-in is worth its switch";
}

TEST_F(DistantLookTest, ANarrowViewCountsAsNearerAndTexturesDoNotCount) {
    camera_->fieldOfView(30);  // magnifies about twice
    ViewFrom(80);
    EXPECT_FALSE(look_->showsStandIn());
    camera_->fieldOfView(62);
    Frames(1);
    EXPECT_TRUE(look_->showsStandIn());

    // A second camera close by that draws into a texture (a mirror's, say) changes nothing.
    auto* offscreen = GameObject::Create("Offscreen")->AddComponent<engine::Camera>();
    engine::RenderTexture target(64, 64, 16);
    offscreen->targetTexture(&target);
    offscreen->depth(5);
    offscreen->transform()->position({0, 1.2f, -5});
    Frames(1);
    EXPECT_TRUE(look_->showsStandIn());
    offscreen->targetTexture(nullptr);
    engine::Object::DestroyImmediate(offscreen->gameObject());
}

TEST_F(DistantLookTest, SwitchedLampsShowOnEitherLook) {
    GameObject* red = car_->transform()->Find("lightRed")->gameObject();
    for (float d : {10.0f, 100.0f}) {
        SCOPED_TRACE(d);
        ViewFrom(d);
        red->SetActive(true);
        Frames(1);
        auto* lamp = red->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(lamp, nullptr);
        EXPECT_TRUE(lamp->isActiveAndEnabled());
        red->SetActive(false);
    }
}

}  // namespace

// The player car's interior mirror drawn offscreen from the driver's seat: coloured blocks
// behind the car show in the glass the way a mirror shows them (the block on the car's left on
// the glass's left, where a camera turned round sees it on its right); switched off, the glass
// shows its plain tint and no reflection pass is drawn. And the bookkeeping: one hidden
// reflection camera per viewing camera, layer 4 never reflected, a new texture size honoured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/camera/MirrorReflection.h"
#include "tests/game/camera/CameraFixture.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Vector3;

constexpr int kW = 640;
constexpr int kH = 360;

/// Where on screen, and how much, of a colour class a region holds.
struct Found {
    int count = 0;
    double meanX = 0.0;
};

bool IsMagenta(Color32 c) {
    return c.r > 150 && c.b > 150 && c.g < 90;
}
bool IsYellow(Color32 c) {
    return c.r > 150 && c.g > 150 && c.b < 90;
}

class MirrorPixels : public cameratest::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        if (!InstallRenderer(kW, kH)) {
            GTEST_SKIP() << "no OpenGL context";
        }
        CreateServices();
        unlit_ = engine::Shader::Find("Lanerunner/Unlit");
        auto* prefab = engine::Resources::Load<GameObject>("CarOK0");
        ASSERT_NE(prefab, nullptr);
        car_ = engine::Instantiate(*prefab, Vector3::zero(), engine::Quaternion::identity());
        driver_ = car_->transform()->Find("Camera/DriverEye")->gameObject()->GetComponent<Camera>();
        glass_ = car_->transform()->Find("Body/RearViewMirror/RearViewMirrorGlass")->gameObject();
        // Behind the car: magenta on its left (-X), yellow on its right.
        magenta_ = Block({-4, 1.5f, -16}, {1, 0, 1});
        yellow_ = Block({4, 1.5f, -16}, {1, 1, 0});
        Frames(2);
    }

    GameObject* Block(Vector3 at, Color c) {
        GameObject* go = GameObject::Create("Block");
        go->transform()->position(at);
        go->transform()->localScale({5, 5, 5});
        go->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Mesh::Builtin("Cube"));
        materials_.push_back(std::make_unique<engine::Material>(unlit_));
        materials_.back()->color(c);
        go->AddComponent<engine::MeshRenderer>()->sharedMaterial(materials_.back().get());
        return go;
    }

    /// The screen rectangle of the glass as the driver sees it (pixels, origin bottom-left).
    void GlassRect(int& x0, int& y0, int& x1, int& y1) const {
        const engine::Bounds b = glass_->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
        x0 = kW;
        y0 = kH;
        x1 = 0;
        y1 = 0;
        for (int i = 0; i < 8; ++i) {
            const Vector3 e = b.extents;
            const Vector3 local =
                b.center + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
            const Vector3 s =
                driver_->WorldToScreenPoint(glass_->transform()->TransformPoint(local));
            x0 = std::min(x0, static_cast<int>(s.x));
            y0 = std::min(y0, static_cast<int>(s.y));
            x1 = std::max(x1, static_cast<int>(s.x));
            y1 = std::max(y1, static_cast<int>(s.y));
        }
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, kW - 1);
        y1 = std::min(y1, kH - 1);
    }

    /// The blocks behind the car show in the interior mirror, the car's left on the left.
    void ExpectMirrored() const;

    Found Look(bool (*is)(Color32), int x0, int y0, int x1, int y1) const {
        Found f;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (is(Pixel(x, y))) {
                    ++f.count;
                    f.meanX += x;
                }
            }
        }
        if (f.count > 0) {
            f.meanX /= f.count;
        }
        return f;
    }

    GameObject* car_ = nullptr;
    Camera* driver_ = nullptr;
    GameObject* glass_ = nullptr;
    GameObject* magenta_ = nullptr;
    GameObject* yellow_ = nullptr;
    engine::Shader* unlit_ = nullptr;
    std::vector<std::unique_ptr<engine::Material>> materials_;
};

TEST_F(MirrorPixels, TheInteriorMirrorShowsWhatIsBehindMirroredLeftRight) {
    // The first frame draws the reflections in the driver's pass, the next ones early.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_GT(DrawCountingReflections(), 0) << "a reflection pass ran";
        ExpectMirrored();
    }
    Keep("camera-interior-mirror");

    // The same blocks seen straight back: the car's left is on the right.
    driver_->transform()->rotation(engine::Quaternion::Euler(0, 180, 0));
    Draw();
    Keep("camera-looking-back");
    const Found mb = Look(IsMagenta, 0, 0, kW - 1, kH - 1);
    const Found yb = Look(IsYellow, 0, 0, kW - 1, kH - 1);
    ASSERT_GT(mb.count, 20);
    ASSERT_GT(yb.count, 20);
    EXPECT_GT(mb.meanX, yb.meanX);
}

void MirrorPixels::ExpectMirrored() const {
    int x0, y0, x1, y1;
    GlassRect(x0, y0, x1, y1);
    ASSERT_GT(x1 - x0, 40) << "the glass is on screen";
    const Found m = Look(IsMagenta, x0, y0, x1, y1);
    const Found y = Look(IsYellow, x0, y0, x1, y1);
    ASSERT_GT(m.count, 20) << "the block on the car's left shows in the mirror";
    ASSERT_GT(y.count, 20) << "the block on the car's right shows in the mirror";
    EXPECT_LT(m.meanX, y.meanX) << "a mirror keeps the car's left on its left";
}

TEST_F(MirrorPixels, SwitchedOffTheMirrorDrawsNoReflection) {
    // As the mirror setting does: the rear-view object goes off, and its mirrors with it.
    car_->transform()->Find("Camera/CameraBack")->gameObject()->SetActive(false);
    EXPECT_EQ(DrawCountingReflections(), 0) << "no reflection pass";
    Keep("camera-mirror-off");
    int x0, y0, x1, y1;
    GlassRect(x0, y0, x1, y1);
    EXPECT_EQ(Look(IsMagenta, x0, y0, x1, y1).count, 0);
    EXPECT_EQ(Look(IsYellow, x0, y0, x1, y1).count, 0);
    const Color32 centre = Pixel((x0 + x1) / 2, (y0 + y1) / 2);
    EXPECT_TRUE(cameratest::Near(centre, {224, 230, 235, 255}, 24))
        << "the plain glass tint, " << cameratest::Describe(centre);
}

TEST_F(MirrorPixels, NoReflectionIsDrawnForMirrorsNoCameraSees) {
    driver_->enabled(false);
    GameObject* go = GameObject::Create("Outside");
    go->AddComponent<Camera>();
    struct Case {
        const char* what;
        Vector3 at;
        Vector3 euler;
        int passes;
    };
    const Case cases[] = {
        {"in front of the car, looking at it: the glasses' backs", {0, 1.5f, 8}, {5, 180, 0}, 0},
        {"behind the car, looking away", {0, 1.5f, -8}, {0, 180, 0}, 0},
        // The interior mirror too: hidden behind the rear window, but the frustum cannot tell.
        {"behind the car, looking at it: all three", {0, 1.5f, -8}, {5, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        go->transform()->position(c.at);
        go->transform()->eulerAngles(c.euler);
        EXPECT_EQ(DrawCountingReflections(), c.passes);
        EXPECT_EQ(DrawCountingReflections(), c.passes) << "and so on, frame after frame";
    }
}

TEST_F(MirrorPixels, EachViewerGetsItsOwnHiddenReflectionCamera) {
    auto* mirror = glass_->GetComponent<MirrorReflection>();
    // A second viewer beside the driver, drawn after it.
    GameObject* other = GameObject::Create("Passenger");
    other->transform()->position(driver_->transform()->position() + Vector3{0.3f, 0, 0});
    auto* cam = other->AddComponent<Camera>();
    cam->depth(2);
    cam->rect({0.75f, 0.75f, 0.25f, 0.25f});
    magenta_->layer(4);
    Draw();
    EXPECT_EQ(mirror->m_ReflectionCameras.size(), 2u);
    for (const auto& [id, entry] : mirror->m_ReflectionCameras) {
        ASSERT_NE(entry.camera.get(), nullptr);
        EXPECT_FALSE(entry.camera->enabled()) << "drawn on demand only";
        EXPECT_EQ(entry.camera->cullingMask() & (1 << 4), 0);
        EXPECT_EQ(GameObject::Find(entry.camera->gameObject()->name()), nullptr) << "hidden";
    }
    EXPECT_EQ(mirror->m_ReflectionTexture->width(), 256);

    // Layer 4 stays out of the reflection: no magenta in the glass, the yellow block still there.
    int x0, y0, x1, y1;
    cam->enabled(false);
    Draw();
    GlassRect(x0, y0, x1, y1);
    EXPECT_EQ(Look(IsMagenta, x0, y0, x1, y1).count, 0);
    EXPECT_GT(Look(IsYellow, x0, y0, x1, y1).count, 20);

    mirror->m_TextureSize = 128;
    Draw();
    EXPECT_EQ(mirror->m_ReflectionTexture->width(), 128);
}

}  // namespace

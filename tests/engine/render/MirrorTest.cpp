// A mirror built the way the game builds one: on OnWillRenderObject it renders a reflection
// camera with an oblique near plane into a texture its material samples with projected
// coordinates.
#include <gtest/gtest.h>

#include <map>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/GL.h"
#include "engine/render/IRenderObjectHandler.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Skybox.h"

namespace lrtest {
namespace {

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

class TestMirror final : public engine::Behaviour, public engine::IRenderObjectHandler {
public:
    bool oblique = true;
    int calls = 0;
    std::map<Camera*, int> callsPerCamera;

    void OnWillRenderObject() override {
        Camera* cam = Camera::current();
        if (!cam || inside_) {
            return;  // the reflection camera sees the mirror too
        }
        ++calls;
        ++callsPerCamera[cam];
        inside_ = true;
        if (!texture_) {
            texture_ = std::make_unique<engine::RenderTexture>(128, 128, 16);
            auto* go = engine::GameObject::Create("Reflection camera");
            reflection_ = go->AddComponent<Camera>();
            reflection_->enabled(false);
            go->AddComponent<engine::Skybox>();
            go->AddComponent<engine::FlareLayer>();
        }
        Vector3 n = transform()->up();
        Vector3 p = transform()->position();
        float d = -Vector3::Dot(n, p);
        Matrix4x4 r;
        r.SetRow(0, {1 - 2 * n.x * n.x, -2 * n.x * n.y, -2 * n.x * n.z, -2 * d * n.x});
        r.SetRow(1, {-2 * n.y * n.x, 1 - 2 * n.y * n.y, -2 * n.y * n.z, -2 * d * n.y});
        r.SetRow(2, {-2 * n.z * n.x, -2 * n.z * n.y, 1 - 2 * n.z * n.z, -2 * d * n.z});
        r.SetRow(3, {0, 0, 0, 1});
        reflection_->clearFlags(cam->clearFlags());
        reflection_->backgroundColor(cam->backgroundColor());
        reflection_->fieldOfView(cam->fieldOfView());
        reflection_->aspect(cam->aspect());
        reflection_->worldToCameraMatrix(cam->worldToCameraMatrix() * r);
        reflection_->ResetProjectionMatrix();
        if (oblique) {
            Matrix4x4 v = reflection_->worldToCameraMatrix();
            Vector3 cp = v.MultiplyPoint(p);
            Vector3 cn = v.MultiplyVector(n).normalized();
            reflection_->projectionMatrix(
                cam->CalculateObliqueMatrix({cn.x, cn.y, cn.z, -Vector3::Dot(cp, cn)}));
        } else {
            reflection_->projectionMatrix(cam->projectionMatrix());
        }
        reflection_->targetTexture(texture_.get());
        reflection_->transform()->position(r.MultiplyPoint(cam->transform()->position()));
        engine::GL::invertCulling(true);
        reflection_->Render();
        engine::GL::invertCulling(false);
        for (engine::Material* m : GetComponent<engine::MeshRenderer>()->sharedMaterials()) {
            if (m->HasProperty("_ReflectionTex")) {
                m->SetTexture("_ReflectionTex", texture_.get());
            }
        }
        inside_ = false;
    }

private:
    bool inside_ = false;
    std::unique_ptr<engine::RenderTexture> texture_;
    engine::Ref<Camera> reflection_;
};

class MirrorTest : public RenderFixture {
protected:
    // Viewer at the origin looking along +Z at a mirror 5 units ahead; a green cube behind
    // the viewer, a red one between the mirror and where the reflected viewer stands.
    TestMirror* Build() {
        MakeCamera();
        MakeShape("Cube", Color::green(), {0, 0, -6}, 6.0f);
        MakeShape("Cube", Color::red(), {0, 0, 7});
        auto* mirror = MakeShape("Plane", Color::white(), {0, 0, 5}, 0.4f, "Lanerunner/Mirror");
        // The mirror's up axis is its normal; turn it to face the viewer.
        mirror->transform()->rotation(
            engine::Quaternion::FromToRotation(Vector3::up(), Vector3::back()));
        return mirror->AddComponent<TestMirror>();
    }
};

TEST_F(MirrorTest, ReflectsWhatIsBehindTheViewerAndClipsWhatIsBehindTheMirror) {
    TestMirror* mirror = Build();
    Draw();
    Keep("mirror-oblique");
    EXPECT_TRUE(Near(Centre(), Color32{0, 255, 0, 255})) << Describe(Centre());
    // The viewer's camera called it once; the reflection camera's call returned at once.
    EXPECT_EQ(mirror->callsPerCamera.size(), 1u);
    EXPECT_EQ(mirror->calls, 1);
}

TEST_F(MirrorTest, WithoutTheObliquePlaneTheObjectBehindTheMirrorBlocksTheReflection) {
    TestMirror* mirror = Build();
    mirror->oblique = false;
    Draw();
    Keep("mirror-plain");
    EXPECT_TRUE(Near(Centre(), Color32{255, 0, 0, 255})) << Describe(Centre());
}

TEST_F(MirrorTest, HandlersHearEachCameraOncePerFrame) {
    TestMirror* mirror = Build();
    auto* second = MakeCamera({0.5f, 0, 0});
    second->depth(1);
    Draw();
    Draw();
    EXPECT_EQ(mirror->callsPerCamera.size(), 2u);
    for (const auto& [cam, n] : mirror->callsPerCamera) {
        EXPECT_EQ(n, 2) << cam->name();
    }
    // A camera that does not see the mirror does not call it.
    second->transform()->rotation(engine::Quaternion::Euler(0, 180, 0));
    Draw();
    EXPECT_EQ(mirror->callsPerCamera[second], 2);
}

}  // namespace
}  // namespace lrtest

// The geometry of the reflection for a known mirror pose, without a GPU: where the reflection
// camera stands, which side of the oblique near plane is kept, and the part of the screen the
// reflection is cropped to.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/MirrorMath.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

/// A mirror 5 m ahead of a viewer at (0, 1, 0) looking along +Z, facing the viewer.
constexpr Vector3 kMirror{0, 1, 5};
constexpr Vector3 kNormal{0, 0, -1};
constexpr Vector3 kEye{0, 1, 0};

class MirrorMath : public lrtest::WorldFixture {
protected:
    engine::Camera* MakeViewer() {
        auto* go = engine::GameObject::Create("Viewer");
        go->transform()->position(kEye);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->fieldOfView(90.0f);
        cam->aspect(1.0f);
        return cam;
    }
};

TEST_F(MirrorMath, TheReflectionCameraStandsAtTheViewersMirrorImage) {
    struct Case {
        float offset;
        float eyeZ;  // the reflection camera's z: 2 (5 - offset) - 0
    };
    for (const Case c : {Case{0.0f, 10.0f}, Case{0.07f, 9.86f}}) {
        SCOPED_TRACE(c.offset);
        const Vector4 plane = mirrormath::MirrorPlane(kMirror, kNormal, c.offset);
        const Matrix4x4 r = mirrormath::CalculateReflectionMatrix(plane);
        EXPECT_TRUE(Vector3::Approximately(r.MultiplyPoint(kEye), {0, 1, c.eyeZ}, 1e-4f));
        // Left stays left, up stays up: only depth turns round.
        EXPECT_TRUE(Vector3::Approximately(r.MultiplyVector({1, 0, 0}), {1, 0, 0}));
        EXPECT_TRUE(Vector3::Approximately(r.MultiplyVector({0, 1, 0}), {0, 1, 0}));
        EXPECT_TRUE(Vector3::Approximately(r.MultiplyVector({0, 0, 1}), {0, 0, -1}));
        const Vector3 p{2, 3, -4};
        EXPECT_TRUE(Vector3::Approximately((r * r).MultiplyPoint(p), p, 1e-4f))
            << "its own inverse";
    }
    // A tilted mirror: the image of a point lies as far behind the glass as the point is in front.
    const Vector3 n = (engine::Quaternion::Euler(-30, 20, 0) * Vector3::back()).normalized();
    const Matrix4x4 r =
        mirrormath::CalculateReflectionMatrix(mirrormath::MirrorPlane(kMirror, n, 0));
    const Vector3 p{1, 2, 1};
    const Vector3 image = r.MultiplyPoint(p);
    EXPECT_NEAR(Vector3::Dot(image - kMirror, n), -Vector3::Dot(p - kMirror, n), 1e-4f);
    EXPECT_TRUE(Vector3::Approximately(Vector3::ProjectOnPlane(image - kMirror, n),
                                       Vector3::ProjectOnPlane(p - kMirror, n), 1e-4f));
}

TEST_F(MirrorMath, TheObliqueNearPlaneKeepsTheViewersSideAndClipsBehindTheGlass) {
    engine::Camera* viewer = MakeViewer();
    const float offset = 0.07f;
    const Matrix4x4 r =
        mirrormath::CalculateReflectionMatrix(mirrormath::MirrorPlane(kMirror, kNormal, offset));
    const Matrix4x4 view = viewer->worldToCameraMatrix() * r;
    const Vector4 clip = mirrormath::CameraSpacePlane(view, kMirror, kNormal, 1.0f, offset);

    // In the reflection camera's space the plane lies in front of it, 4.93 m away, facing it.
    EXPECT_NEAR(clip.w, -4.93f, 1e-3f);
    EXPECT_TRUE(Vector3::Approximately({clip.x, clip.y, clip.z}, {0, 0, -1}, 1e-4f));

    const Matrix4x4 proj = viewer->CalculateObliqueMatrix(clip);
    auto ndcZ = [&](Vector3 world) {
        const Vector4 c = proj * (view * Vector4(world, 1.0f));
        return c.z / c.w;
    };
    // Behind the viewer (what the mirror shows): inside the depth range.
    for (Vector3 seen : {Vector3{0, 1, -3}, Vector3{-2, 0, -20}, Vector3{0, 1, 4.8f}}) {
        EXPECT_GT(ndcZ(seen), -1.0f);
        EXPECT_LT(ndcZ(seen), 1.0f);
    }
    // Behind the glass (the bonnet beyond a cabin mirror): in front of the near plane, cut.
    for (Vector3 cut : {Vector3{0, 1, 5.5f}, Vector3{0.5f, 1, 7}, Vector3{0, 0, 9}}) {
        EXPECT_LT(ndcZ(cut), -1.0f);
    }
}

TEST_F(MirrorMath, TheReflectionIsCroppedToThePartOfTheScreenTheGlassCovers) {
    engine::Camera* viewer = MakeViewer();
    const Matrix4x4 viewProj = viewer->projectionMatrix() * viewer->worldToCameraMatrix();
    // A 1 x 0.5 m glass 5 m ahead, a little to the right.
    const Matrix4x4 place =
        Matrix4x4::TRS({1, 1, 5}, engine::Quaternion::identity(), Vector3::one());
    const engine::Bounds glass({0, 0, 0}, {1, 0.5f, 0});
    const engine::Rect r = mirrormath::CoveredRect(viewProj, place, glass);
    // x 0.5..1.5 m and y -0.25..0.25 m at 5 m with a 90° view: 0.1..0.3 and -0.05..0.05, plus
    // a 4 % margin.
    EXPECT_NEAR(r.xMin(), 0.092f, 1e-3f);
    EXPECT_NEAR(r.xMax(), 0.308f, 1e-3f);
    EXPECT_NEAR(r.yMin(), -0.054f, 1e-3f);
    EXPECT_NEAR(r.yMax(), 0.054f, 1e-3f);

    // The crop widens that part to the whole viewport.
    const Matrix4x4 crop = mirrormath::CropToRect(r);
    const Vector4 lo = crop * Vector4(r.xMin(), r.yMin(), 0.5f, 1.0f);
    const Vector4 hi = crop * Vector4(r.xMax(), r.yMax(), 0.5f, 1.0f);
    EXPECT_NEAR(lo.x, -1.0f, 1e-4f);
    EXPECT_NEAR(lo.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hi.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(lo.z, 0.5f) << "depth untouched, so the oblique plane still clips";

    // Glass reaching behind the eye: the whole screen.
    const Matrix4x4 beside =
        Matrix4x4::TRS({0, 1, 0}, engine::Quaternion::identity(), Vector3::one());
    const engine::Rect whole = mirrormath::CoveredRect(viewProj, beside, {{0, 0, 0}, {1, 1, 4}});
    EXPECT_FLOAT_EQ(whole.width, 2.0f);
    EXPECT_FLOAT_EQ(whole.height, 2.0f);
}

}  // namespace

// Camera matrices and conversions (no GPU needed).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::Vector3;
using engine::Vector4;

class CameraTest : public lrtest::WorldFixture {
protected:
    Camera* Make(const char* name, Vector3 pos = {}) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->position(pos);
        auto* cam = go->AddComponent<Camera>();
        // A fixed square aspect keeps the expected projections independent of the size of whatever
        // is drawn to.
        cam->aspect(1.0f);
        return cam;
    }
};

TEST_F(CameraTest, CameraSpaceLooksDownMinusZ) {
    Camera* cam = Make("Cam", {1, 2, 3});
    cam->transform()->rotation(engine::Quaternion::Euler(0, 90, 0));  // facing +X
    // The point is 5 units in front of the camera, and camera space looks down -Z, so it lands at
    // z = -5.
    Vector3 ahead = cam->worldToCameraMatrix().MultiplyPoint({6, 2, 3});
    EXPECT_TRUE(Vector3::Approximately(ahead, {0, 0, -5})) << ahead.x << " " << ahead.z;
    // Viewport x and y run from 0 to 1, with the centre at 0.5. z is the distance ahead in world
    // units, positive here, and ViewportToWorldPoint takes it back in the same form.
    Vector3 vp = cam->WorldToViewportPoint({6, 2, 3});
    EXPECT_TRUE(Vector3::Approximately(vp, {0.5f, 0.5f, 5}, 1e-4f));
    // The engine's right of a camera facing +X is -Z: it lands on the right half.
    EXPECT_GT(cam->WorldToViewportPoint({6, 2, 2}).x, 0.5f);
    Vector3 back = cam->ViewportToWorldPoint({0.5f, 0.5f, 5});
    EXPECT_TRUE(Vector3::Approximately(back, {6, 2, 3}, 1e-3f));
    Vector3 origin;
    Vector3 dir;
    cam->ViewportPointToRay({0.5f, 0.5f, 0}, origin, dir);
    EXPECT_TRUE(Vector3::Approximately(dir, {1, 0, 0}, 1e-4f));
}

TEST_F(CameraTest, OverriddenMatricesStayUntilReset) {
    Camera* cam = Make("Cam");
    engine::Matrix4x4 custom = engine::Matrix4x4::Translate({0, 0, -10});
    cam->worldToCameraMatrix(custom);
    cam->transform()->position({5, 5, 5});
    // An override wins over the transform, so moving the camera must not change it.
    EXPECT_EQ(cam->worldToCameraMatrix(), custom);
    cam->ResetWorldToCameraMatrix();
    EXPECT_NE(cam->worldToCameraMatrix(), custom);
    cam->projectionMatrix(custom);
    // Has no effect on the overridden matrix but is remembered: after the reset the projection
    // uses 30 degrees, not the earlier angle.
    cam->fieldOfView(30);
    EXPECT_EQ(cam->projectionMatrix(), custom);
    cam->ResetProjectionMatrix();
    EXPECT_EQ(cam->projectionMatrix(), engine::Matrix4x4::Perspective(30, 1, 0.3f, 1000));
}

TEST_F(CameraTest, ObliqueMatrixPutsTheNearPlaneOnTheClipPlane) {
    Camera* cam = Make("Cam");
    // Camera space plane z = -4 facing the camera's view direction (visible side beyond it),
    // tilted a little.
    Vector3 n = Vector3{0.2f, 0, -1}.normalized();
    // The plane is n.p + w = 0, with w chosen so that (0, 0, -4) lies on it. The sample points
    // below move 0.2 in z for each unit in x to stay on the tilt.
    Vector4 plane{n.x, n.y, n.z, -Vector3::Dot(n, {0, 0, -4})};
    engine::Matrix4x4 p = cam->CalculateObliqueMatrix(plane);
    for (Vector3 onPlane :
         {Vector3{0, 0, -4}, Vector3{1, 1, -4 + 0.2f}, Vector3{-1, 0.5f, -4 - 0.2f}}) {
        Vector4 clip = p * Vector4(onPlane, 1.0f);
        // Clip-space depth runs from -1 at the near plane to 1 at the far one, so points on the
        // plane must come out at -1.
        EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-3f);
    }
    Vector4 before = p * Vector4(Vector3{0, 0, -2}, 1.0f);  // between camera and plane: clipped
    EXPECT_LT(before.z / before.w, -1.0f);
    Vector4 beyond = p * Vector4(Vector3{0, 0, -50}, 1.0f);
    EXPECT_GT(beyond.z / beyond.w, -1.0f);
    EXPECT_LT(beyond.z / beyond.w, 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Untagged, so it must never be returned as main even though it was made first.
    Make("Other");
    Camera* a = Make("A");
    a->gameObject()->tag("MainCamera");
    Camera* b = Make("B");
    b->gameObject()->tag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->enabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Disabling A and deactivating B's object both remove a camera from the list, leaving only
    // "Other".
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::current(), nullptr);
}

}  // namespace

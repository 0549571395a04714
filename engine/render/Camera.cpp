/*
 * Works out a camera's viewport, matrices and coordinate conversions on demand, with nothing
 * cached between calls. Sizes come from the target, then the pixel rectangle, then the aspect,
 * which feeds the projection; an aspect, view or projection set by hand replaces its computed
 * value. The point and ray conversions build on these results, so they follow overrides as well.
 * Enabling and disabling keeps the camera in the current RenderRegistry, whose list the static
 * lookups search.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

void Camera::OnEnable() {
    RenderRegistry::Current().Add(this);
}

void Camera::OnDisable() {
    RenderRegistry::Current().Remove(this);
}

void Camera::fieldOfView(float degrees) {
    // Keeps the angle off 0 and 180 degrees, where a perspective projection has no finite scale.
    fov_ = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

void Camera::TargetSize(int& w, int& h) const {
    if (RenderTexture* rt = target_.get()) {
        w = rt->width();
        h = rt->height();
        return;
    }
    if (Renderer* r = World::Current().GetService<Renderer>()) {
        w = r->frameWidth();
        h = r->frameHeight();
        return;
    }
    w = Screen::width();
    h = Screen::height();
}

// Rounds the edges, not the size, so neighbouring viewports meet without gap or overlap: on a
// target 101 wide, halves share the edge 50.5, rounded to 51, and get 51 and 50 pixels.
Rect Camera::pixelRect() const {
    int w = 0;
    int h = 0;
    TargetSize(w, h);
    float x0 = Mathf::Clamp01(rect_.x) * w;
    float y0 = Mathf::Clamp01(rect_.y) * h;
    float x1 = Mathf::Clamp01(rect_.xMax()) * w;
    float y1 = Mathf::Clamp01(rect_.yMax()) * h;
    return Rect::MinMax(std::round(x0), std::round(y0), std::round(x1), std::round(y1));
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}

int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    Rect r = pixelRect();
    // A viewport of no height gives 1, which avoids a division by zero in the projection.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (view_) {
        return *view_;
    }
    const Transform* t = transform();
    // Scale is fixed at one, so a scaled object doesn't distort its camera's view.
    Matrix4x4 camToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    // Engine +Z forward becomes OpenGL's -Z forward.
    return Matrix4x4::Scale({1, 1, -1}) * camToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (proj_) {
        return *proj_;
    }
    float a = aspect();
    if (orthographic_) {
        // The size is half the height: 5 with aspect 2 shows 20 by 10 units.
        return Matrix4x4::Ortho(-orthoSize_ * a, orthoSize_ * a, -orthoSize_, orthoSize_, near_,
                                far_);
    }
    return Matrix4x4::Perspective(fov_, a, near_, far_);
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    // Moves the near plane onto clipPlane while keeping the far plane's distortion smallest
    // (Lengyel's oblique near-plane clipping).
    Matrix4x4 p = projectionMatrix();
    Vector4 corner{Mathf::Sign(clipPlane.x), Mathf::Sign(clipPlane.y), 1.0f, 1.0f};
    Vector4 q = p.inverse() * corner;
    float d = Vector4::Dot(clipPlane, q);
    // The plane passes through q, so no scale could fit; the plain projection is returned.
    if (std::fabs(d) < 1e-12f) {
        return p;
    }
    Vector4 c = clipPlane * (2.0f / d);
    Vector4 row3 = p.GetRow(3);
    // Clip z + w now equals dot(c, p), which puts the near plane on the given plane. At q it is 2
    // - 1 = 1, equal to w, so q stays on the far plane.
    p.SetRow(2, c - row3);
    return p;
}

void Camera::Render() {
    if (Renderer* r = World::Current().GetService<Renderer>()) {
        r->RenderCamera(*this);
    }
}

Camera* Camera::current() {
    return RenderRegistry::Current().currentCamera;
}

Camera* Camera::main() {
    for (Camera* c : RenderRegistry::Current().cameras()) {
        if (c->enabled() && c->CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderRegistry::Current().cameras()) {
        if (c->enabled()) {
            out.push_back(c);
        }
    }
    return out;
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Matrix4x4 v = worldToCameraMatrix();
    Vector4 cam = v * Vector4(p, 1.0f);
    Vector4 clip = projectionMatrix() * cam;
    // Only a w near zero is replaced. Points behind the camera keep a negative w and come out
    // mirrored, so callers must check that the returned z is positive.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -cam.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (p.y - r.y) / r.height : 0.0f, p.z};
}

// Unprojects the near (-1) and far (1) ends instead of starting at the eye, so orthographic
// cameras get parallel rays.
void Camera::ViewportPointToRay(Vector3 p, Vector3& origin, Vector3& direction) const {
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    float x = p.x * 2.0f - 1.0f;
    float y = p.y * 2.0f - 1.0f;
    Vector3 nearPt = inv.MultiplyPoint({x, y, -1.0f});
    Vector3 farPt = inv.MultiplyPoint({x, y, 1.0f});
    origin = nearPt;
    direction = (farPt - nearPt).normalized();
}

void Camera::ScreenPointToRay(Vector3 p, Vector3& origin, Vector3& direction) const {
    ViewportPointToRay(ScreenToViewportPoint(p), origin, direction);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    Vector3 origin;
    Vector3 dir;
    ViewportPointToRay(p, origin, dir);
    Matrix4x4 camToWorld = cameraToWorldMatrix();
    Vector3 eye = camToWorld.MultiplyPoint3x4(Vector3::zero());
    Vector3 fwd = camToWorld.MultiplyVector(Vector3::back()).normalized();
    float along = Vector3::Dot(dir, fwd);
    // The ray runs across the view direction and never reaches another depth.
    if (std::fabs(along) < 1e-6f) {
        return origin;
    }
    // p.z is depth along the view direction, not length along the ray. With the origin 0.3 deep,
    // depth 10 and along 0.8, t is 9.7 / 0.8 = 12.125.
    float t = (p.z - Vector3::Dot(origin - eye, fwd)) / along;
    return origin + dir * t;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

}  // namespace engine

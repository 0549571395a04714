// Camera: draws the layers in its culling mask from its transform into the screen or a render
// texture, in `depth` order with the other cameras. Matrices follow OpenGL's conventions:
// camera space looks down -Z (worldToCameraMatrix flips the engine's +Z forward).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView() const { return fov_; }
    void fieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void nearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void farClipPlane(float d) { far_ = d; }
    /// Objects wholly farther than this from the camera are not drawn (0: no such limit; the
    /// scene's fog still leaves out what it hides completely). Cheaper than a nearer far plane
    /// for a long ground that starts under the camera.
    float cullDistance() const { return cullDistance_; }
    void cullDistance(float d) { cullDistance_ = d; }
    float depth() const { return depth_; }
    void depth(float d) { depth_ = d; }
    /// Viewport in normalised target coordinates (origin bottom-left).
    Rect rect() const { return rect_; }
    void rect(Rect r) { rect_ = r; }
    /// Viewport in pixels of the target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void clearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void backgroundColor(Color c) { background_ = c; }
    /// Layers drawn, one bit per layer.
    int cullingMask() const { return cullingMask_; }
    void cullingMask(int mask) { cullingMask_ = mask; }
    RenderTexture* targetTexture() const { return target_.get(); }
    void targetTexture(RenderTexture* rt) { target_ = rt; }
    bool orthographic() const { return orthographic_; }
    void orthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthoSize_; }
    void orthographicSize(float s) { orthoSize_ = s; }
    /// Width over height; the viewport's unless set.
    float aspect() const;
    void aspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_.reset(); }

    /// World to camera space; from the transform unless set.
    Matrix4x4 worldToCameraMatrix() const;
    void worldToCameraMatrix(const Matrix4x4& m) { view_ = m; }
    void ResetWorldToCameraMatrix() { view_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    /// Camera to clip space; from the field of view, aspect and planes unless set.
    Matrix4x4 projectionMatrix() const;
    void projectionMatrix(const Matrix4x4& m) { proj_ = m; }
    void ResetProjectionMatrix() { proj_.reset(); }
    /// This camera's projection with its near plane replaced by `clipPlane` (camera space:
    /// points p with dot(plane.xyz, p) + plane.w < 0 are clipped).
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;

    /// Draws this camera now, enabled or not (no-op without a renderer).
    void Render();

    /// The camera drawing right now (set during OnWillRenderObject calls), or null.
    static Camera* current();
    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Conversions. Screen: pixels of the target, origin bottom-left; viewport: 0..1;
    // z is the distance in front of the camera in world units.
    Vector3 WorldToViewportPoint(Vector3 p) const;
    Vector3 WorldToScreenPoint(Vector3 p) const;
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 p) const;
    /// Ray through a viewport or screen point: origin on the near plane, unit direction.
    void ViewportPointToRay(Vector3 p, Vector3& origin, Vector3& direction) const;
    void ScreenPointToRay(Vector3 p, Vector3& origin, Vector3& direction) const;

private:
    friend void RegisterRenderTypes();
    void TargetSize(int& w, int& h) const;

    float fov_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float cullDistance_ = 0.0f;
    float depth_ = 0.0f;
    Rect rect_{0, 0, 1, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask_ = -1;
    Ref<RenderTexture> target_;
    bool orthographic_ = false;
    float orthoSize_ = 5.0f;
    std::optional<float> aspect_;
    std::optional<Matrix4x4> view_;
    std::optional<Matrix4x4> proj_;
};

}  // namespace engine

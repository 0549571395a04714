#include "game/driving/DistantLook.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace {

/// Switching happens this much beyond the distance going out, and as much inside it coming in.
constexpr float kMargin = 0.05f;
/// The view the distance is meant for (the driver's seat).
constexpr float kReferenceFovDeg = 62.0f;

float HalfFovTan(float fovDeg) {
    return std::tan(fovDeg * 0.5f * engine::Mathf::Deg2Rad);
}

/// The camera drawing to the screen on top: the one whose picture the player sees.
const engine::Camera* Viewer() {
    const engine::Camera* best = nullptr;
    for (const engine::Camera* c : engine::RenderRegistry::Current().cameras()) {
        if (c->isActiveAndEnabled() && !c->targetTexture() &&
            (!best || c->depth() >= best->depth())) {
            best = c;
        }
    }
    return best;
}

}  // namespace

void DistantLook::Start() {
    const engine::Transform* stand = standIn ? standIn->transform() : nullptr;
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (stand && r->transform()->IsChildOf(*stand)) {
            standIns_.emplace_back(r);
        } else if (r->enabled()) {
            full_.emplace_back(r);
        }
    }
    Show(false);
}

void DistantLook::LateUpdate() {
    const engine::Camera* viewer = Viewer();
    if (!viewer || standIns_.empty()) {
        return;
    }
    float seen =
        engine::Vector3::Distance(viewer->transform()->position(), transform()->position());
    if (!viewer->orthographic()) {
        // A narrower view magnifies: the car looks as near as it would at this distance.
        seen *= HalfFovTan(viewer->fieldOfView()) / HalfFovTan(kReferenceFovDeg);
    }
    const bool far = far_ ? seen > distance * (1.0f - kMargin) : seen > distance * (1.0f + kMargin);
    if (far != far_) {
        Show(far);
    }
}

void DistantLook::Show(bool far) {
    far_ = far;
    for (const auto& r : full_) {
        if (r) {
            r->enabled(!far);
        }
    }
    for (const auto& r : standIns_) {
        if (r) {
            r->enabled(far);
        }
    }
}

/*
 * Ties a canvas to its RectTransform and to the UiSystem while it is enabled. Enabling publishes
 * the canvas in the transform's parts, sizes it to the screen if it is a root, and registers it;
 * disabling undoes the link and the registration. Root status is worked out from the parents on
 * each call, not stored.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Awake() {
    RectTransform::Ensure(*this);
}

void Canvas::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(*this)) {
        rt->parts().canvas = this;
        if (isRootCanvas()) {
            // Placed at once, so code running before the first frame sees screen positions.
            rt->DriveAsRoot(
                {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                scaleFactor_);
        }
    }
    if (renderMode_ != RenderMode::ScreenSpaceOverlay) {
        Log::Warning("UI: canvas '{}' is drawn as a screen overlay", gameObject()->name());
    }
    if (UiSystem* ui = UiSystem::Current()) {
        ui->Register(*this);
    }
}

void Canvas::OnDisable() {
    // Cleared only if it still points here, so another canvas's link survives.
    if (auto* rt = GetComponent<RectTransform>(); rt && rt->parts().canvas == this) {
        rt->parts().canvas = nullptr;
    }
    if (UiSystem* ui = UiSystem::Current()) {
        ui->Unregister(*this);
    }
}

void Canvas::scaleFactor(float s) {
    // Zero, negative and NaN factors fail this test and leave the old scale.
    if (s > 0.0f) {
        scaleFactor_ = s;
    }
}

// The search starts at the parent, and disabled or inactive canvases above don't count.
bool Canvas::isRootCanvas() const {
    Transform* t = transform();
    for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform() ? transform()->parent() : nullptr; p; p = p->parent()) {
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            // No early exit: the last match on the way up is the topmost canvas.
            root = c;
        }
    }
    return root;
}

Rect Canvas::pixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

}  // namespace engine

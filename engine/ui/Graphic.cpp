/*
 * Keeps a drawable's cached geometry and its tint fade. Enabling makes the graphic the one its
 * RectTransform holds for drawing, and disabling withdraws it. GetMesh rebuilds through the
 * virtual OnPopulateMesh only when something the mesh depends on has changed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::Awake() {
    RectTransform::Ensure(*this);
}

void Graphic::OnEnable() {
    RectTransform* rt = RectTransform::Ensure(*this);
    if (!rt) {
        return;
    }
    if (rt->parts().graphic && rt->parts().graphic != this) {
        Log::Warning("UI: object '{}' has two graphics; only the last enabled one is drawn",
                     gameObject()->name());
    }
    rt->parts().graphic = this;
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    // Clears the slot only if it is still ours; another graphic on the object may have taken it
    // since.
    if (auto* rt = GetComponent<RectTransform>(); rt && rt->parts().graphic == this) {
        rt->parts().graphic = nullptr;
    }
    if (UiSystem* ui = UiSystem::Current()) {
        ui->Forget(this);
    }
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    GameObject* go = gameObject();
    return go ? go->GetComponentInParent<Canvas>() : nullptr;
}

const UiMesh& Graphic::GetMesh(float canvasScale) {
    const RectTransform* rt = rectTransform();
    std::uint64_t size = rt ? rt->sizeVersion() : 0;
    // The mesh depends on the size, not the position, so these four checks are enough. Anything
    // else an override reads must call SetVerticesDirty when it changes.
    if (dirty_.value.value || size != builtSize_.value || canvasScale != builtScale_.value ||
        rt != builtFor_.value) {
        mesh_.value.Clear();
        OnPopulateMesh(mesh_.value, canvasScale);
        // Cleared after the build, so a SetVerticesDirty made inside OnPopulateMesh has no effect.
        dirty_.value.value = false;
        builtSize_.value = size;
        builtScale_.value = canvasScale;
        builtFor_.value = rt;
    }
    return mesh_.value;
}

void Graphic::OnPopulateMesh(UiMesh& mesh, float) {
    if (const RectTransform* rt = rectTransform()) {
        mesh.AddRect(rt->rect(), {0, 0, 1, 1});
    }
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screenPoint);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    Fade& f = fade_.value;
    // Read before the other fields change, so a fade that interrupts another continues from the
    // colour reached.
    f.from = CurrentTint();
    f.to = target;
    f.unscaled = ignoreTimeScale;
    f.duration = duration > 0.0f ? duration : 0.0f;
    // Must be the clock CurrentTint picks from `unscaled`.
    f.start = ignoreTimeScale ? Time::unscaledTime() : Time::time();
}

Color Graphic::CurrentTint() const {
    const Fade& f = fade_.value;
    if (f.duration <= 0.0f) {
        return f.to;
    }
    double now = f.unscaled ? Time::unscaledTime() : Time::time();
    // Subtracted as doubles to keep precision late in a run. A 0.2 second fade started at 10.0 has
    // t = 0.25 at 10.05.
    float t = static_cast<float>((now - f.start) / f.duration);
    return Color::Lerp(f.from, f.to, t);
}

}  // namespace engine

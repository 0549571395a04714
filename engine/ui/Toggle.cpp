/*
 * Flips an on/off flag and shows it through a graphic that is enabled or not and a handle moved by
 * its anchors and pivot. Set stores the flag and updates the look before notifying; while the
 * toggle is active, Update then slides the handle frame by frame.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

namespace engine {

void Toggle::Start() {
    ApplyLook(true);
}

void Toggle::Update() {
    float target = isOn_ ? 1.0f : 0.0f;
    float& at = slide_.value.at;
    if (!handle_.get() || at == target) {
        return;
    }
    // An unplaced handle or a zero duration jumps straight to the end, which also avoids dividing
    // by zero.
    if (at < 0.0f || slideDuration_ <= 0.0f) {
        at = target;
    } else {
        // At 0.15 seconds, a 0.03-second frame moves the handle by 0.2, so crossing takes about
        // five frames.
        at = Mathf::MoveTowards(at, target, Time::unscaledDeltaTime() / slideDuration_);
    }
    PlaceHandle(at);
}

void Toggle::isOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        return;
    }
    isOn_ = on;
    // Jumps when inactive, since no Update would run to slide it.
    ApplyLook(!isActiveAndEnabled());
    if (notify) {
        onValueChanged_.Invoke(on);
    }
}

void Toggle::graphic(Graphic* g) {
    graphic_ = g;
    ApplyLook(true);
}

void Toggle::handle(RectTransform* h) {
    handle_ = h;
    slide_.value.at = -1.0f;
    ApplyLook(true);
}

void Toggle::ApplyLook(bool instant) {
    if (Graphic* g = graphic_.get()) {
        g->enabled(isOn_);
    }
    if (instant) {
        slide_.value.at = isOn_ ? 1.0f : 0.0f;
        PlaceHandle(slide_.value.at);
    }
}

void Toggle::PlaceHandle(float t) {
    RectTransform* h = handle_.get();
    if (!h) {
        return;
    }
    // Anchor and pivot at the same fraction keep the handle inside the track at both ends.
    Vector2 min = h->anchorMin();
    Vector2 max = h->anchorMax();
    Vector2 pivot = h->pivot();
    if (min.x != t || max.x != t || pivot.x != t) {
        h->SetAnchors({t, min.y}, {t, max.y});
        h->pivot({t, pivot.y});
        Vector2 p = h->anchoredPosition();
        h->anchoredPosition({0.0f, p.y});
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        isOn(!isOn_);
    }
}

}  // namespace engine

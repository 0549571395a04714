/*
 * Holds a number within a range, mirrors it in the anchors of the fill and handle, and turns
 * pointer positions back into values. Drags, normalized values and plain assignments all reach
 * Set, which clamps, stores, redraws and then notifies, so listeners see the slider already
 * updated.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

void Slider::Start() {
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // NaN and infinities fall back to the minimum; the bounds are sorted next, so a minimum above
    // the maximum still gives a usable range.
    if (!std::isfinite(v)) {
        v = min_;
    }
    float lo = std::fmin(min_, max_);
    float hi = std::fmax(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::value() const {
    return Clamp(value_);
}

void Slider::value(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    // Compared after clamping, so pushing further past an end raises no event and redraws nothing.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Slider::minValue(float v) {
    min_ = v;
    // Brings the value into the new range, notifying if that moves it. The separate redraw below
    // is needed when it doesn't: 5 stays 5 as 0..10 becomes 0..20, but its fraction drops from 0.5
    // to 0.25.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::maxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::wholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    return Mathf::Approximately(min_, max_) ? 0.0f : Mathf::InverseLerp(min_, max_, value());
}

void Slider::normalizedValue(float t) {
    value(Mathf::Lerp(min_, max_, t));
}

void Slider::direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::fillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::handleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical =
        direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reverse =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const float n = normalizedValue();
    // Replaces the coordinate along the slider and keeps the one across it, so the layout's
    // cross-axis anchors survive.
    auto set = [vertical](Vector2 v, float a) {
        (vertical ? v.y : v.x) = a;
        return v;
    };
    if (RectTransform* f = fill_.get()) {
        // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        Vector2 min = set(f->anchorMin(), reverse ? 1.0f - n : 0.0f);
        Vector2 max = set(f->anchorMax(), reverse ? 1.0f : n);
        if (min != f->anchorMin() || max != f->anchorMax()) {
            f->SetAnchors(min, max);
        }
    }
    if (RectTransform* h = handle_.get()) {
        float a = reverse ? 1.0f - n : n;
        Vector2 min = set(h->anchorMin(), a);
        Vector2 max = set(h->anchorMax(), a);
        if (min != h->anchorMin() || max != h->anchorMax()) {
            h->SetAnchors(min, max);
        }
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The area the handle (or the fill) moves in; the slider itself without either.
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent's rectangle, so the pointer must be measured in that
    // same parent for the handle to land under it.
    if (RectTransform* h = handle_.get()) {
        area = h->parentRectTransform();
    }
    if (!area) {
        if (RectTransform* f = fill_.get()) {
            area = f->parentRectTransform();
        }
    }
    if (!area) {
        area = GetComponent<RectTransform>();
    }
    Vector2 local;
    if (!area || !area->WorldToLocal(data.position, local)) {
        return;
    }
    const bool vertical =
        direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reverse =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    Rect r = area->rect();
    float size = vertical ? r.height : r.width;
    if (size <= 0.0f) {
        return;
    }
    // With xMin -50, width 200 and local x 0, t is 0.25, or 0.75 when reversed; positions outside
    // the area stick to the nearer end.
    float t = Mathf::Clamp01(((vertical ? local.y - r.yMin() : local.x - r.xMin())) / size);
    normalizedValue(reverse ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (isActiveAndEnabled() && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (isActiveAndEnabled() && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;  // the handle follows the finger at once
}

}  // namespace engine

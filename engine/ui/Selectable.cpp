/*
 * Keeps counts of the pointers over and holding a control, plus a selected flag, and tints the
 * target graphic to match. The event handlers change those fields and then call UpdateVisual,
 * which asks currentState afresh, so the resulting state is derived and not stored. Setters that
 * replace the graphic or the colours apply the tint at once, while state changes fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_.get()) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    UpdateVisual(true);
}

void Selectable::OnDisable() {
    // Forgets pointers still on the control; an up or exit arriving later finds zero and can't
    // push a count negative.
    state_.value = {};
    if (Graphic* g = targetGraphic_.get()) {
        g->CrossFadeColor(Color::white(), 0.0f);
    }
}

void Selectable::interactable(bool on) {
    if (interactable_ != on) {
        interactable_ = on;
        if (!on) {
            // Drops held presses so that re-enabling doesn't show Pressed; the inside count stays,
            // so a pointer still over it highlights it again.
            state_.value.down = 0;
            EventSystem* es = EventSystem::current();
            if (es && es->currentSelectedGameObject() == gameObject()) {
                es->SetSelectedGameObject(nullptr);
            }
        }
        UpdateVisual(false);
    }
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(*this);
}

void Selectable::targetGraphic(Graphic* g) {
    targetGraphic_ = g;
    UpdateVisual(true);
}

void Selectable::colors(const ColorBlock& c) {
    colors_ = c;
    UpdateVisual(true);
}

Selectable::State Selectable::currentState() const {
    // The order of tests is the priority: with down 1, inside 1 and selected set it is Pressed,
    // after release Highlighted, after the pointer leaves Selected.
    if (!IsInteractable()) {
        return State::Disabled;
    }
    const PointerState& s = state_.value;
    if (s.down > 0) {
        return State::Pressed;
    }
    if (s.inside > 0) {
        return State::Highlighted;
    }
    return s.selected ? State::Selected : State::Normal;
}

void Selectable::UpdateVisual(bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g || transition_ != Transition::ColorTint) {
        return;
    }
    Color c = colors_.normalColor;
    switch (currentState()) {
        case State::Normal:
            c = colors_.normalColor;
            break;
        case State::Highlighted:
            c = colors_.highlightedColor;
            break;
        case State::Pressed:
            c = colors_.pressedColor;
            break;
        case State::Selected:
            c = colors_.selectedColor;
            break;
        case State::Disabled:
            c = colors_.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    Ref<Selectable> self(this);
    if (EventSystem* es = EventSystem::current()) {
        es->SetSelectedGameObject(gameObject());  // select handlers may destroy it
    }
    if (!self) {
        return;
    }
    // A count, not a flag: with two fingers down, lifting one leaves 1 and the control stays
    // pressed.
    ++state_.value.down;
    UpdateVisual(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    if (state_.value.down > 0) {
        --state_.value.down;
    }
    UpdateVisual(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Counted even while not interactable, so the highlight is right once interaction is allowed.
    ++state_.value.inside;
    UpdateVisual(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    if (state_.value.inside > 0) {
        --state_.value.inside;
    }
    UpdateVisual(false);
}

void Selectable::OnSelect(BaseEventData&) {
    state_.value.selected = true;
    UpdateVisual(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    state_.value.selected = false;
    UpdateVisual(false);
}

}  // namespace engine

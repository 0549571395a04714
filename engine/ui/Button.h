// Button: a control that reports a click (pointer down and up on it) to its onClick listeners.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& data) override;
    /// Clicks it from code (when active and interactable).
    void Press();

private:
    friend void RegisterUiTypes();
    UiEvent<> onClick_;
};

}  // namespace engine

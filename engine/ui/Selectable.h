// Selectable: the base of controls (Button, Toggle, Slider, Dropdown): whether it can be used,
// and the colour its target graphic takes in each state — normal, highlighted (pointer over),
// pressed, selected, disabled — fading between them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Transient.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  ///< seconds of unscaled time
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void interactable(bool on);
    /// Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void targetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void transition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void colors(const ColorBlock& c);

    State currentState() const;
    bool isPointerDown() const { return state_.value.down > 0; }
    bool isPointerInside() const { return state_.value.inside > 0; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void UpdateVisual(bool instant);

private:
    friend void RegisterUiTypes();

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;

    struct PointerState {
        int down = 0;    ///< pointers holding it (multi-touch)
        int inside = 0;  ///< pointers over it
        bool selected = false;
    };
    Transient<PointerState> state_;
};

}  // namespace engine

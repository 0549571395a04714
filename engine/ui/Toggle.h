// Toggle: an on/off control that flips when clicked. Its look: a graphic shown while on (a
// check mark or an "on" fill) and, for the sliding switch of consent dialogs, a handle that
// slides from the left end of the track (off) to the right end (on).
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    void Start() override;
    void Update() override;

    bool isOn() const { return isOn_; }
    /// Sets the value; listeners hear about a change.
    void isOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    Graphic* graphic() const { return graphic_.get(); }
    void graphic(Graphic* g);
    RectTransform* handle() const { return handle_.get(); }
    void handle(RectTransform* h);
    /// Seconds of unscaled time the handle takes to slide across.
    float slideDuration() const { return slideDuration_; }
    void slideDuration(float s) { slideDuration_ = s < 0.0f ? 0.0f : s; }

    void OnPointerClick(PointerEventData& data) override;

private:
    friend void RegisterUiTypes();
    void Set(bool on, bool notify);
    void PlaceHandle(float t);
    void ApplyLook(bool instant);

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<RectTransform> handle_;
    float slideDuration_ = 0.15f;
    UiEvent<bool> onValueChanged_;

    struct Slide {
        float at = -1.0f;  ///< handle position 0 (off) .. 1 (on); -1: not placed yet
    };
    Transient<Slide> slide_;
};

}  // namespace engine

// PointerEventData: what a UI event handler learns about the pointer (a touch, or the desktop
// mouse as touch 0) — where it is, how it moved, what it pressed, entered and drags.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"

namespace engine {

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    int sortingOrder = 0;  ///< of its canvas
    int depth = 0;         ///< draw order within all canvases; higher is on top
};

/// The base of every UI event's data (selection events carry only this).
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    /// Handlers may mark an event as used; later handlers can check it.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

    Ref<GameObject> selectedObject;

private:
    bool used_ = false;
};

class PointerEventData final : public BaseEventData {
public:
    static constexpr int kMaxHovered = 32;

    int pointerId = 0;
    Vector2 position;       ///< screen pixels, origin bottom-left
    Vector2 delta;          ///< since the last frame
    Vector2 pressPosition;  ///< where it went down

    Ref<GameObject> pointerEnter;     ///< the object it is over (deepest)
    Ref<GameObject> pointerPress;     ///< the object that took the press (gets up and click)
    Ref<GameObject> rawPointerPress;  ///< the object hit when it went down
    Ref<GameObject> pointerDrag;      ///< the object receiving drag events
    Ref<GameObject> lastPress;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    /// Drags start only after the pointer moved this far (an initialize-potential-drag
    /// handler may clear it to drag at once).
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;  ///< unscaled time of the last click

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

    /// The hierarchy below the pointer (entered objects), deepest first.
    std::array<Ref<GameObject>, kMaxHovered> hovered;
    int hoveredCount = 0;
};

}  // namespace engine

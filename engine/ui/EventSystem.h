// EventSystem: routes each touch (the desktop mouse is touch 0) to the topmost raycast target
// under it — pointer enter/exit, down, up, click, drag with position and delta — and keeps the
// selected object. Every touch is its own pointer, so several controls can be held at once.
// One per world, owned by the UiSystem.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class InputState;
class UiSystem;
struct Touch;

class EventSystem {
public:
    static constexpr int kMaxPointers = 16;

    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    /// The current world's event system, or null without a UiSystem.
    static EventSystem* current();

    /// Handles this frame's touches; the UiSystem calls it once per frame after layout.
    void Process(const InputState& input, float unscaledTime);
    /// Forgets every pointer without sending events (the scene they pointed into is gone).
    void Reset();

    /// The object under a pointer (the deepest raycast target), or null.
    GameObject* GetObjectUnderPointer(int pointerId) const;
    /// Whether any pointer (or the given one) is over a UI object.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    /// The data of a pointer that is down or tracked, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    /// Pixels a pointer must move before a drag starts.
    int pixelDragThreshold() const { return dragThreshold_; }
    void pixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }

    /// Every raycast target under a screen point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;

    /// Whether something another layer draws above the UI covers a pointer (screen pixels,
    /// origin bottom-left): a covered pointer is over no UI object, so it presses, clicks and
    /// hovers nothing beneath.
    using PointerBlocker = std::function<bool(int pointerId, Vector2 screenPoint)>;
    /// One blocker at a time (null: nothing covers the UI). Its owner recognises it with
    /// `pointerBlocker().target<T>()` and clears it when it goes.
    void SetPointerBlocker(PointerBlocker blocker) { blocker_ = std::move(blocker); }
    const PointerBlocker& pointerBlocker() const { return blocker_; }

private:
    struct Slot {
        bool used = false;
        bool seen = false;
        PointerEventData data;
    };
    Slot* Find(int id);
    Slot* Allocate(int id);
    void ProcessTouch(const Touch& t, float now);
    void Press(PointerEventData& d, GameObject* over, float now);
    void Release(PointerEventData& d, GameObject* over, bool cancelled);
    void Drag(PointerEventData& d);
    void EnterExit(PointerEventData& d, GameObject* over);
    void DeselectIfChanged(GameObject* over);

    UiSystem& ui_;
    std::array<Slot, kMaxPointers> slots_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    int dragThreshold_ = 10;
    BaseEventData base_;
    PointerBlocker blocker_;
};

}  // namespace engine

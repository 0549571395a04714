/*
 * Turns each frame's touches into handler calls on UI objects. Process gives each touch a slot
 * that lasts from its first frame to its release; ProcessTouch raycasts and then runs Press, or
 * Release, or just the hover and drag updates. Press records which objects take the press and the
 * drag, and Drag and Release work from those records, not from what is under the pointer later.
 * Handlers may destroy objects, so targets are held as Refs and fetched again between calls. The
 * selection is shared by all pointers and gets an update call at the end of Process.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace ex = ExecuteEvents;

namespace {

constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::Current();
    return ui ? &ui->eventSystem() : nullptr;
}

EventSystem::Slot* EventSystem::Find(int id) {
    for (Slot& s : slots_) {
        if (s.used && s.data.pointerId == id) {
            return &s;
        }
    }
    return nullptr;
}

// A reused slot starts from fresh data. Returns null when all slots are taken.
EventSystem::Slot* EventSystem::Allocate(int id) {
    for (Slot& s : slots_) {
        if (!s.used) {
            s.used = true;
            s.data = PointerEventData{};
            s.data.pointerId = id;
            return &s;
        }
    }
    return nullptr;
}

// The selection is dropped too, and its object gets no OnDeselect.
void EventSystem::Reset() {
    for (Slot& s : slots_) {
        s.used = false;
        s.data = PointerEventData{};
    }
    selected_ = nullptr;
}

void EventSystem::Process(const InputState& input, float unscaledTime) {
    // ProcessTouch sets the mark again for each touch it handles, so a used slot still unmarked
    // after the loop has lost its touch.
    for (Slot& s : slots_) {
        s.seen = false;
    }
    for (int i = 0; i < input.touchCount(); ++i) {
        ProcessTouch(input.GetTouch(i), unscaledTime);
    }
    // A pointer whose touch vanished without ending (input reset) is let go without a click.
    for (Slot& s : slots_) {
        if (s.used && !s.seen) {
            Release(s.data, nullptr, true);
            s.used = false;
        }
    }
    if (GameObject* sel = selected_.get()) {
        base_.Reset();
        base_.selectedObject = sel;
        ex::Execute<IUpdateSelectedHandler>(
            sel, [this](IUpdateSelectedHandler& h) { h.OnUpdateSelected(base_); });
    }
}

// Press and release are exclusive within a call, since a touch has one phase. A touch first met as
// Ended gets a slot for this call only, and with no recorded press it cannot click.
void EventSystem::ProcessTouch(const Touch& t, float now) {
    Slot* slot = Find(t.fingerId);
    if (!slot) {
        slot = Allocate(t.fingerId);
        if (!slot) {
            return;  // more pointers than slots: the input layer already refuses these
        }
    }
    slot->seen = true;
    PointerEventData& d = slot->data;
    const bool pressed = t.phase == TouchPhase::Began;
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    d.Reset();
    d.position = t.position;
    // A new press has no earlier position to move from.
    d.delta = pressed ? Vector2::zero() : t.deltaPosition;
    // A covered pointer hits nothing, so a press here clears the selection and a release cannot
    // click. A drag already under way goes on, because Drag follows pointerDrag and not the
    // raycast.
    if (blocker_ && blocker_(t.fingerId, t.position)) {
        d.pointerCurrentRaycast = RaycastResult{nullptr, t.position};
    } else {
        d.pointerCurrentRaycast = ui_.Raycast(t.position);
    }
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();

    if (pressed) {
        Press(d, over, now);
    }
    if (released) {
        Release(d, over, t.phase == TouchPhase::Canceled);
        slot->used = false;
        return;
    }
    // Read from the Ref again, because a handler run by Press may have destroyed the object that
    // `over` points to.
    EnterExit(d, d.pointerCurrentRaycast.gameObject.get());
    Drag(d);
}

// Selection and hover are settled before OnPointerDown is sent, so a down handler can select its
// own object without this press clearing it again. Those earlier calls can destroy the target,
// hence the Ref.
void EventSystem::Press(PointerEventData& d, GameObject* over, float now) {
    Ref<GameObject> hit(over);
    d.eligibleForClick = true;
    d.delta = Vector2::zero();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    DeselectIfChanged(hit.get());
    EnterExit(d, hit.get());

    GameObject* press = ex::ExecuteHierarchy<IPointerDownHandler>(
        hit.get(), [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler up the chain, the nearest click handler becomes the press target, so
    // click-only objects still work. If a down handler was found, Release clicks only when that
    // same object is also the nearest click handler.
    if (!press) {
        press = ex::GetEventHandler<IPointerClickHandler>(hit.get());
    }
    if (press && press == d.lastPress.get() && now - d.clickTime < kDoubleClickSeconds) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = press;
    d.rawPointerPress = hit.get();
    // Only an IDragHandler makes an object a drag target; one with just a begin or end handler is
    // not found.
    d.pointerDrag = ex::GetEventHandler<IDragHandler>(hit.get());
    if (GameObject* drag = d.pointerDrag.get()) {
        // Sent before any movement, so the handler can clear useDragThreshold and have the drag
        // begin on the first move.
        ex::Execute<IInitializePotentialDragHandler>(
            drag, [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
}

// The order is up, then click or drop, then end of drag, then exits. A cancelled release skips
// click and drop, but still sends up, end of drag and exits, so handlers can undo their pressed
// state.
void EventSystem::Release(PointerEventData& d, GameObject* over, bool cancelled) {
    Ref<GameObject> hit(over);
    if (GameObject* press = d.pointerPress.get()) {
        ex::Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    // Looked up after OnPointerUp, which may have changed or destroyed the objects.
    GameObject* clickHandler = ex::GetEventHandler<IPointerClickHandler>(hit.get());
    GameObject* press = d.pointerPress.get();
    // The finger must lift over the object that took the press. Click and drop exclude each other:
    // an object that was both pressed and dragged, and is released over itself, gets a click and
    // no drop.
    if (!cancelled && press && press == clickHandler && d.eligibleForClick) {
        ex::Execute<IPointerClickHandler>(press,
                                          [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (!cancelled && d.pointerDrag.get() && d.dragging) {
        ex::ExecuteHierarchy<IDropHandler>(hit.get(), [&d](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // OnEndDrag still sees dragging and pointerDrag set, but the press fields are already cleared.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging) {
        ex::Execute<IEndDragHandler>(drag, [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.pointerDrag = nullptr;
    EnterExit(d, nullptr);  // a lifted finger is over nothing
}

void EventSystem::Drag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) {
        return;
    }
    if (!d.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 >=
        // 100 and starts the drag.
        bool far = (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (!d.useDragThreshold || far) {
            ex::Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // Set after the call, so OnBeginDrag sees dragging as false; the first OnDrag follows
            // in the same frame.
            d.dragging = true;
        }
    }
    // Fetched again, since OnBeginDrag may have destroyed the target or cleared pointerDrag.
    if (!d.dragging || !(drag = d.pointerDrag.get())) {
        return;
    }
    // A drag taken by another object than the press cancels the press (no click).
    if (GameObject* press = d.pointerPress.get(); press && press != drag) {
        ex::Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if ((drag = d.pointerDrag.get())) {
        ex::Execute<IDragHandler>(drag, [&d](IDragHandler& h) { h.OnDrag(d); });
    }
}

// Compares the old and new parent chains, so a shared ancestor hears nothing. Moving from A to its
// sibling B under P sends an exit to A and an enter to B, and P stays hovered. A null `over` gives
// an empty chain, and everything hovered gets an exit.
void EventSystem::EnterExit(PointerEventData& d, GameObject* over) {
    // The hierarchy now under the pointer, deepest first.
    std::array<GameObject*, PointerEventData::kMaxHovered> chain{};
    int n = 0;
    // Ancestors beyond kMaxHovered are left out and get no enter or exit.
    for (Transform* t = over ? over->transform() : nullptr; t && n < PointerEventData::kMaxHovered;
         t = t->parent()) {
        chain[static_cast<size_t>(n++)] = t->gameObject();
    }
    auto inChain = [&](GameObject* go) {
        return std::find(chain.begin(), chain.begin() + n, go) != chain.begin() + n;
    };
    // Objects left behind hear an exit, deepest first.
    for (int i = 0; i < d.hoveredCount; ++i) {
        GameObject* go = d.hovered[static_cast<size_t>(i)].get();
        if (go && !inChain(go)) {
            ex::Execute<IPointerExitHandler>(go,
                                             [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
        }
    }
    auto wasHovered = [&](GameObject* go) {
        for (int i = 0; i < d.hoveredCount; ++i) {
            if (d.hovered[static_cast<size_t>(i)].get() == go) {
                return true;
            }
        }
        return false;
    };
    // Keep Refs of the new chain before calling out: enter handlers may destroy objects.
    std::array<Ref<GameObject>, PointerEventData::kMaxHovered> next;
    // Worked out before d.hovered is overwritten below, because wasHovered reads the old list.
    std::array<bool, PointerEventData::kMaxHovered> entering{};
    for (int i = 0; i < n; ++i) {
        next[static_cast<size_t>(i)] = chain[static_cast<size_t>(i)];
        entering[static_cast<size_t>(i)] = !wasHovered(chain[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < PointerEventData::kMaxHovered; ++i) {
        d.hovered[static_cast<size_t>(i)] = i < n ? next[static_cast<size_t>(i)] : nullptr;
    }
    d.hoveredCount = n;
    d.pointerEnter = over;
    for (int i = 0; i < n; ++i) {
        if (GameObject* go = next[static_cast<size_t>(i)].get();
            go && entering[static_cast<size_t>(i)]) {
            ex::Execute<IPointerEnterHandler>(
                go, [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
        }
    }
}

// Only clears. Pressing the selected object or a child without its own select handler keeps the
// selection; pressing empty space drops it.
void EventSystem::DeselectIfChanged(GameObject* over) {
    GameObject* selectable = ex::GetEventHandler<ISelectHandler>(over);
    if (selectable != selected_.get()) {
        SetSelectedGameObject(nullptr);
    }
}

// While the change is being announced, nested calls from the handlers are ignored. OnDeselect runs
// with the old object still current, OnSelect with the new one already in place.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_ || go == selected_.get()) {
        return;
    }
    selecting_ = true;
    base_.Reset();
    if (GameObject* old = selected_.get()) {
        base_.selectedObject = old;
        ex::Execute<IDeselectHandler>(old, [this](IDeselectHandler& h) { h.OnDeselect(base_); });
    }
    selected_ = go;
    if (go) {
        base_.selectedObject = go;
        ex::Execute<ISelectHandler>(go, [this](ISelectHandler& h) { h.OnSelect(base_); });
    }
    selecting_ = false;
}

// Null means either an unknown pointer or one that is over nothing.
GameObject* EventSystem::GetObjectUnderPointer(int pointerId) const {
    for (const Slot& s : slots_) {
        if (s.used && s.data.pointerId == pointerId) {
            return s.data.pointerCurrentRaycast.gameObject.get();
        }
    }
    return nullptr;
}

// A touch that ended has given up its slot and no longer counts.
bool EventSystem::IsPointerOverGameObject() const {
    for (const Slot& s : slots_) {
        if (s.used && s.data.pointerCurrentRaycast.gameObject.get()) {
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return GetObjectUnderPointer(pointerId) != nullptr;
}

// Points into the slot array, whose entries are reused, so it should not be kept across frames.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const Slot& s : slots_) {
        if (s.used && s.data.pointerId == pointerId) {
            return &s.data;
        }
    }
    return nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    ui_.RaycastAll(screenPoint, out);
}

}  // namespace engine

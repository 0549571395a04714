// EventTrigger: a list of (event type, callbacks) entries on an object, for code and scenes that
// want pointer events without writing a handler component — the steering wheel's press, drag
// and release, for instance.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Transient.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UiEvent<BaseEventData&> callback;
};

class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public ISelectHandler,
                           public IDeselectHandler,
                           public IUpdateSelectedHandler {
public:
    /// The trigger already on `go`, or a new one.
    static EventTrigger* Get(GameObject& go);

    std::vector<EventTriggerEntry>& triggers() { return triggers_; }
    /// Adds a callback for an event type, creating its entry when needed.
    int AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn);
    /// The pointer data of a pointer event's callback argument (null for selection events).
    static PointerEventData* AsPointer(BaseEventData& data) {
        return dynamic_cast<PointerEventData*>(&data);
    }

    void OnPointerEnter(PointerEventData& d) override {
        Dispatch(EventTriggerType::PointerEnter, d);
    }
    void OnPointerExit(PointerEventData& d) override { Dispatch(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Dispatch(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Dispatch(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override {
        Dispatch(EventTriggerType::PointerClick, d);
    }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Dispatch(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Dispatch(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Dispatch(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Dispatch(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Dispatch(EventTriggerType::Drop, d); }
    void OnSelect(BaseEventData& d) override { Dispatch(EventTriggerType::Select, d); }
    void OnDeselect(BaseEventData& d) override { Dispatch(EventTriggerType::Deselect, d); }
    void OnUpdateSelected(BaseEventData& d) override {
        Dispatch(EventTriggerType::UpdateSelected, d);
    }

private:
    friend void RegisterUiTypes();
    void Dispatch(EventTriggerType type, BaseEventData& data);

    std::vector<EventTriggerEntry> triggers_;
    /// Listeners for new entries added while a callback runs (the entry list must not move).
    struct Pending {
        EventTriggerType type;
        std::function<void(BaseEventData&)> fn;
    };
    Transient<std::vector<Pending>> pending_;
    Transient<int> dispatching_;
};

}  // namespace engine

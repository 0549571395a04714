// EventTriggerListener: hands the pointer events of its object (click, down, up, enter, exit,
// select, update-select) to plain callbacks set from code, each given the listener's object.
// The driving screen uses it to hear touch down and touch up on its pedals.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

class EventTriggerListener : public engine::Behaviour,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::ISelectHandler,
                             public engine::IPointerUpHandler,
                             public engine::IUpdateSelectedHandler {
public:
    using VoidDelegate = std::function<void(engine::GameObject* go)>;

    EventTriggerListener() = default;
    /// Callbacks are set from code: a copy starts without them.
    EventTriggerListener(const EventTriggerListener& other) : Behaviour(other) {}

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onSelect;
    VoidDelegate onUp;
    VoidDelegate onUpdateSelect;

    /// The listener already on `go`, or a new one.
    static EventTriggerListener* Get(engine::GameObject& go);

    void OnPointerClick(engine::PointerEventData&) override { Relay(onClick); }
    void OnPointerDown(engine::PointerEventData&) override { Relay(onDown); }
    void OnPointerEnter(engine::PointerEventData&) override { Relay(onEnter); }
    void OnPointerExit(engine::PointerEventData&) override { Relay(onExit); }
    void OnSelect(engine::BaseEventData&) override { Relay(onSelect); }
    void OnPointerUp(engine::PointerEventData&) override { Relay(onUp); }
    void OnUpdateSelected(engine::BaseEventData&) override { Relay(onUpdateSelect); }

private:
    void Relay(const VoidDelegate& callback) {
        if (callback) {
            callback(gameObject());
        }
    }
};

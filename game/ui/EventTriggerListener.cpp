/*
 * Reuses the listener an object already carries, so callbacks set by separate callers end up on
 * the same component.
 */
#include "game/ui/EventTriggerListener.h"

EventTriggerListener* EventTriggerListener::Get(engine::GameObject& go) {
    if (auto* listener = go.GetComponent<EventTriggerListener>()) {
        return listener;
    }
    return go.AddComponent<EventTriggerListener>();
}

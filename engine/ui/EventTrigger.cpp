/*
 * Forwards UI events to callbacks stored per event type. Each handler method calls Dispatch, which
 * runs every entry of that type; AddListener fills the entries and defers new ones while a
 * dispatch is running.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/GameObject.h"

namespace engine {

EventTrigger* EventTrigger::Get(GameObject& go) {
    if (auto* t = go.GetComponent<EventTrigger>()) {
        return t;
    }
    return go.AddComponent<EventTrigger>();
}

int EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
    for (EventTriggerEntry& e : triggers_) {
        if (e.eventID == type) {
            return e.callback.AddListener(std::move(fn));
        }
    }
    // The callback's own result is not available yet, so 0 is returned.
    if (dispatching_.value > 0) {
        pending_.value.push_back({type, std::move(fn)});
        return 0;
    }
    triggers_.push_back({type, {}});
    return triggers_.back().callback.AddListener(std::move(fn));
}

void EventTrigger::Dispatch(EventTriggerType type, BaseEventData& data) {
    Ref<EventTrigger> self(this);  // a callback may destroy this trigger's object
    ++dispatching_.value;
    for (size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i].eventID == type) {
            triggers_[i].callback.Invoke(data);
            if (!self) {
                return;
            }
        }
    }
    // Only the outermost dispatch adds the deferred listeners. Two for the same new type share an
    // entry: the first creates it, the second joins it.
    if (--dispatching_.value == 0 && !pending_.value.empty()) {
        auto pending = std::move(pending_.value);
        pending_.value.clear();
        for (Pending& p : pending) {
            AddListener(p.type, std::move(p.fn));
        }
    }
}

}  // namespace engine

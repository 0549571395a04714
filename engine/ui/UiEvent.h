// UiEvent: the listener list of a widget event (a button's onClick, a slider's onValueChanged).
// Listeners added from code are called in order and can be removed by the id AddListener gave;
// persistent calls, set in scene files, send a message to an object. Copies of a widget
// (Instantiate) keep the persistent calls and drop the listeners added from code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

/// A call set in a scene: SendMessage(message) on the target object.
struct PersistentCall {
    Ref<GameObject> target;
    std::string message;
};

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
    UiEvent& operator=(const UiEvent& other) {
        persistent_ = other.persistent_;
        return *this;
    }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    ListenerId AddListener(Listener fn) {
        listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(fn))});
        return nextId_++;
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : listeners_) {
            if (e.id == id) {
                e.fn.reset();
                dirty_ = true;
            }
        }
        Compact();
    }
    /// Removes every listener added from code; persistent calls stay, as in common engines.
    void RemoveAllListeners() {
        for (auto& e : listeners_) {
            e.fn.reset();
        }
        dirty_ = true;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& e : listeners_) {
            n += e.fn ? 1 : 0;
        }
        return n;
    }

    /// Calls the listeners present when it starts (ones added meanwhile wait for the next
    /// call; removed ones are skipped), then the persistent calls.
    /// A listener may destroy the widget (and so this event): nothing is touched after that.
    void Invoke(Args... args) {
        std::weak_ptr<Alive> alive = alive_.value;
        ++invoking_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            std::shared_ptr<Listener> fn = listeners_[i].fn;  // survives removal during the call
            if (fn) {
                (*fn)(args...);
                if (alive.expired()) {
                    return;
                }
            }
        }
        for (size_t i = 0; i < persistent_.size(); ++i) {
            if (GameObject* go = persistent_[i].target.get()) {
                std::string message = persistent_[i].message;
                go->SendMessage(message);
                if (alive.expired()) {
                    return;
                }
            }
        }
        --invoking_;
        Compact();
    }

    std::vector<PersistentCall>& persistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

private:
    friend void RegisterUiTypes();
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> fn;
    };
    void Compact() {
        if (invoking_ > 0 || !dirty_) {
            return;
        }
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
        dirty_ = false;
    }

    /// Expires when the event is destroyed; Invoke watches it across listener calls.
    struct Alive {};
    struct AliveToken {
        std::shared_ptr<Alive> value = std::make_shared<Alive>();
        AliveToken() = default;
        AliveToken(const AliveToken&) {}
        AliveToken& operator=(const AliveToken&) { return *this; }
        AliveToken(AliveToken&&) noexcept = default;
        AliveToken& operator=(AliveToken&&) noexcept = default;
    };

    std::vector<Entry> listeners_;
    std::vector<PersistentCall> persistent_;
    AliveToken alive_;
    ListenerId nextId_ = 1;
    int invoking_ = 0;
    bool dirty_ = false;
};

}  // namespace engine

// Ref<T>: a weak handle to an Object that reads as null once the object is destroyed.
// The engine's only way to hold on to another object across frames.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : slot_(obj ? static_cast<const Object*>(obj)->Slot() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The object, or null when unset or destroyed.
    T* get() const {
        if (!slot_ || !slot_->object) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, Object>) {
            return slot_->object;
        } else {
            return static_cast<T*>(slot_->object);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() { slot_.reset(); }

private:
    std::shared_ptr<ObjectSlot> slot_;
};

}  // namespace engine

// SingleMono<T>: base of scene components that publish themselves as T::Instance when they
// wake. Instance is a weak reference: it reads null once that component is gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

template <typename T>
class SingleMono : public engine::Behaviour {
public:
    /// The most recently woken component of type T.
    static inline engine::Ref<T> Instance;

    /// Derived components that wake too must call this first.
    void Awake() override { Instance = static_cast<T*>(this); }
};

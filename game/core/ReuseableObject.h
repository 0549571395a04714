// ReuseableObject: base of components on pooled objects that prepare themselves when handed out
// and when put away. Register derived types with ReuseableObject::Register<T> so the pool's
// messages reach them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class ReuseableObject : public engine::Behaviour {
public:
    virtual void BeforeGetObject() = 0;
    virtual void BeforeHideObject() = 0;

    /// Registers a derived type under `name` with both message handlers.
    template <typename T>
    static engine::TypeBuilder<T> Register(std::string name) {
        return engine::Register<T>(std::move(name))
            .Message("BeforeGetObject", &ReuseableObject::BeforeGetObject)
            .Message("BeforeHideObject", &ReuseableObject::BeforeHideObject);
    }
};

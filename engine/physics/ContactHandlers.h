// ContactHandlers: interfaces a component also inherits to receive trigger and collision
// callbacks, e.g. `class Car : public engine::Behaviour, public engine::ICollisionHandler`.
#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// Trigger callbacks: once on entering, once per fixed step while overlapping, once on leaving.
/// Delivered to every component of both objects (enabled or not) while the object is active.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

/// Collision callbacks for solid contacts in which at least one side is a dynamic body.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionStay(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}
};

}  // namespace engine

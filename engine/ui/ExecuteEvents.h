// ExecuteEvents: sends a UI event to the handler components of an object, or of the first
// object up its parent chain that has one. Survives handlers that destroy or deactivate the
// object they were called on.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::ExecuteEvents {

/// Whether `go` has an active and enabled component implementing H.
template <typename H>
bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) {
        return false;
    }
    for (const auto& c : go->components()) {
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

/// Calls `call(handler)` on every active handler H of `go`; true when there was one.
template <typename H, typename F>
bool Execute(GameObject* go, F&& call) {
    if (!go || !go->activeInHierarchy()) {
        return false;
    }
    Ref<GameObject> alive(go);
    bool handled = false;
    // By index: a handler may add or remove components of its own object.
    for (size_t i = 0; alive && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        H* h = dynamic_cast<H*>(c);
        if (!h || !c->isActiveAndEnabled()) {
            continue;
        }
        handled = true;
        call(*h);
        if (!alive || !go->activeInHierarchy()) {
            break;
        }
    }
    return handled;
}

/// The first object from `go` up its parents that can handle H, or null.
template <typename H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (CanHandle<H>(t->gameObject())) {
            return t->gameObject();
        }
    }
    return nullptr;
}

/// Sends the event to the first object up the chain that handles it; returns that object, or
/// null when there was none or the handler destroyed it.
template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    Ref<GameObject> target = GetEventHandler<H>(go);
    if (GameObject* t = target.get()) {
        Execute<H>(t, call);
    }
    return target.get();
}

}  // namespace engine::ExecuteEvents

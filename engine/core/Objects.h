// Objects: the static conveniences game code uses on the current world: instantiating copies of
// objects and prefabs, and finding components by type across the loaded scenes.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return World::Current().Instantiate(original, parent, worldPositionStays);
}

inline GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}

/// Copies the component's object and returns the copy's matching component.
template <typename T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    GameObject* go = component.gameObject();
    GameObject* copy = World::Current().Instantiate(*go, parent, false);
    // The same component sits at the same index in the copy.
    const auto& src = go->components();
    for (size_t i = 0; i < src.size(); ++i) {
        if (src[i].get() == &component) {
            return dynamic_cast<T*>(copy->components()[i].get());
        }
    }
    return copy->GetComponent<T>();
}

namespace detail {

inline bool Searched(const GameObject& go, bool includeInactive) {
    return !HasFlag(go.hideFlags(), HideFlags::HideInHierarchy) &&
           (includeInactive || go.activeInHierarchy());
}

/// The first component of type T in the subtree, depth first, passing over hidden objects.
template <typename T>
T* FindVisible(const GameObject& go, bool includeInactive) {
    if (!Searched(go, includeInactive)) {
        return nullptr;
    }
    if (T* t = go.GetComponent<T>()) {
        return t;
    }
    for (Transform* c : go.transform()->children()) {
        if (T* t = FindVisible<T>(*c->gameObject(), includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

/// Every component of type T in the subtree, depth first, passing over hidden objects.
template <typename T>
void CollectVisible(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
    if (!Searched(go, includeInactive)) {
        return;
    }
    for (T* t : go.GetComponents<T>()) {
        out.push_back(t);
    }
    for (Transform* c : go.transform()->children()) {
        CollectVisible(*c->gameObject(), includeInactive, out);
    }
}

}  // namespace detail

/// The first component of type T on a live (by default active) object of any loaded scene;
/// hidden objects (HideFlags::HideInHierarchy) are passed over.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* root : World::Current().roots()) {
        if (T* t = detail::FindVisible<T>(*root, includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* root : World::Current().roots()) {
        detail::CollectVisible(*root, includeInactive, out);
    }
    return out;
}

}  // namespace engine

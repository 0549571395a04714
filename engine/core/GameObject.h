// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and the
// components it owns. The world owns every game object; hold them across frames with Ref.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject final : public Object {
public:
    /// Creates an active game object in the active scene of the current world.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void layer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object and so its subtree (OnEnable/OnDisable run now).
    void SetActive(bool on);
    /// A prefab or other asset object: it never runs, it is only copied.
    bool isAsset() const { return scene_ == kAssetScene; }
    int sceneHandle() const { return scene_; }

    template <typename T>
    T* AddComponent();
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Adds a component of a registered type by name; null (and a log line) if unknown.
    Component* AddComponent(const TypeInfo& type);

    /// Calls the message handler registered under `message` on every component; none is fine.
    void SendMessage(std::string_view message);

    /// Finds an active object by name or by a "/"-separated path from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    static constexpr int kAssetScene = 0;
    static constexpr int kDontDestroyScene = -1;

private:
    friend class World;
    friend class Transform;
    friend class Object;
    friend class SceneLoader;
    GameObject(std::string name, int scene);

    Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type);
    void ParentChanged(bool wasRoot);
    void UpdateActiveInHierarchy();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    /// Times this object waits in the world's end-of-frame destroy list (World keeps it).
    int destroyQueued_ = 0;
    int scene_ = kAssetScene;
    int registryIndex_ = -1;
};

template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    const TypeInfo& type = TypeRegistry::Instance().Ensure<T>();
    return static_cast<T*>(Attach(std::make_unique<T>(), type));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (!c->destroying_) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isAsset()) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (Transform* c : transform_->children()) {
        if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !isAsset()) {
        return out;
    }
    for (T* t : GetComponents<T>()) {
        out.push_back(t);
    }
    for (Transform* c : transform_->children()) {
        for (T* t : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine

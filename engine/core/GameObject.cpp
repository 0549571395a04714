/*
 * Attaches components to an object, keeps its active state and scene in step with its parent,
 * delivers messages by name and searches the current world's roots. Activity has two parts: the
 * object's own flag, and the effective state that UpdateActiveInHierarchy derives from that flag
 * and the parent. SetActive and ParentChanged both end there, and the result is handed to the
 * World. Asset objects are left out of activation. The name and tag searches walk depth first,
 * passing over inactive or hidden objects together with everything below them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, int scene) : Object(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Components go before the object so that their destructors may still read it.
    while (!components_.empty()) {
        // Emptied by hand, newest first: members are destroyed in reverse order of declaration, so
        // tag_ would otherwise be gone before components_.
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string name) {
    World& w = World::Current();
    return w.CreateGameObject(std::move(name), w.ActiveSceneHandle());
}

void GameObject::layer(int l) {
    if (l < 0 || l > 31) {
        Log::Error("GameObject '{}': layer {} is outside 0-31", name(), l);
        return;
    }
    layer_ = l;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    // Owner, type and hooks must be in place before ActivateComponent gets the component below.
    c->gameObject_ = this;
    c->typeInfo_ = &type;
    c->hooks_ = type.hooks;
    c->name(name());
    // Taken before the move empties `c`; it stays valid if the vector later reallocates, as only
    // the unique_ptrs move.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy_ && !isAsset()) {
        World::Current().ActivateComponent(*raw);
    }
    return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("AddComponent: type '{}' cannot be created", type.name);
        return nullptr;
    }
    return Attach(type.create(), type);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) {
        return;
    }
    activeSelf_ = on;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    if (isAsset() || destroying_) {
        return;
    }
    Transform* p = transform_->parent();
    // The parent's state must already be current. A child whose own flag is on stays inactive
    // under an inactive parent; a root follows its own flag alone.
    bool active = activeSelf_ && (!p || p->gameObject()->activeInHierarchy());
    World::Current().SetActiveInHierarchy(*this, active);
}

void GameObject::ParentChanged(bool wasRoot) {
    World::Current().RootChanged(*this, wasRoot);
    if (Transform* p = transform_->parent(); p && !isAsset()) {
        int parentScene = p->gameObject()->scene_;
        if (parentScene != scene_) {
            // A child lives in its parent's scene.
            std::vector<GameObject*> stack{this};
            // Moves the whole subtree: from scene 2 to a parent in scene 3, this object and every
            // descendant get 3. An object that becomes a root keeps its scene.
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->scene_ = parentScene;
                for (Transform* c : g->transform_->children()) {
                    stack.push_back(c->gameObject());
                }
            }
        }
    }
    // Done even when the scene is unchanged, since the new parent may be inactive.
    UpdateActiveInHierarchy();
}

void GameObject::SendMessage(std::string_view message) {
    // Only the components present now receive it; handlers may add more (appended) or
    // schedule destruction (deferred), so an index walk over the first count is safe.
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        // Fetched anew each round, since a handler that adds a component can reallocate the
        // vector.
        Component* c = components_[i].get();
        if (c->destroying_) {
            continue;
        }
        auto it = c->typeInfo_->messages.find(message);
        if (it != c->typeInfo_->messages.end()) {
            it->second(*c);
        }
    }
}

namespace {
/// The first active object in the subtree, depth first, for which `match` holds.
template <typename Match>
GameObject* FindDepthFirst(Transform* t, const Match& match) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || HasFlag(go->hideFlags(), HideFlags::HideInHierarchy)) {
        return nullptr;
    }
    // Tested before the children, so a parent wins over a match below it.
    if (match(*go)) {
        return go;
    }
    for (Transform* c : t->children()) {
        if (GameObject* hit = FindDepthFirst(c, match)) {
            return hit;
        }
    }
    return nullptr;
}

void CollectTagged(Transform* t, std::string_view tag, std::vector<GameObject*>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || HasFlag(go->hideFlags(), HideFlags::HideInHierarchy)) {
        return;
    }
    if (go->tag() == tag) {
        out.push_back(go);
    }
    for (Transform* c : t->children()) {
        CollectTagged(c, tag, out);
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const auto& roots = World::Current().roots();
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* r : roots) {
            if (GameObject* hit = FindDepthFirst(
                    r->transform(), [&](const GameObject& g) { return g.name() == nameOrPath; })) {
                return hit;
            }
        }
        return nullptr;
    }
    std::string_view head = nameOrPath.substr(0, slash);
    if (head.empty()) {  // a leading "/" anchors at the roots too
        return Find(nameOrPath.substr(1));
    }
    for (GameObject* r : roots) {
        if (r->name() == head && r->activeInHierarchy() &&
            !HasFlag(r->hideFlags(), HideFlags::HideInHierarchy)) {
            // For "Hud/Bar/Fill" the root must be named "Hud", and "Bar/Fill" is looked up from
            // it. If that fails, a later root with the same name still gets its turn.
            Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) {
                return t->gameObject();
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* r : World::Current().roots()) {
        if (GameObject* hit = FindDepthFirst(r->transform(),
                                             [&](const GameObject& g) { return g.tag() == tag; })) {
            return hit;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* r : World::Current().roots()) {
        // Appends in root order, each parent before its children; no match leaves the vector
        // empty.
        CollectTagged(r->transform(), tag, found);
    }
    return found;
}

}  // namespace engine

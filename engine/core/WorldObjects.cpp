// World: activating, creating, finding and destroying game objects, and DontDestroyOnLoad.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace engine {

// ---- lifecycle ---------------------------------------------------------------------------

void World::ActivateComponent(Component& c) {
    if (c.destroying_) {
        return;
    }
    // Awake runs once, even for a disabled component, because enabled() is checked later. The flag
    // is set first so that activation from inside Awake can't call it again.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off.
        if (c.destroying_ || !c.gameObject_->activeInHierarchy()) {
            return;
        }
    }
    if (c.running_ || !c.enabled()) {
        return;
    }
    // Set before OnEnable, so that disabling from inside the hook passes the running_ check in
    // DeactivateComponent and gets its OnDisable.
    c.running_ = true;
    c.OnEnable();
    if (!c.running_) {
        return;  // disabled from its own OnEnable
    }
    // A component that has had its Start resumes its frame hooks at once; a new one waits in
    // pendingStart_ until RunStarts has called Start.
    if (c.started_) {
        AddToLists(c);
    } else {
        pendingStart_.emplace_back(&c);
    }
}

void World::DeactivateComponent(Component& c, bool stopRoutines) {
    // Comes before the running_ check, so routines of a component that is not running are stopped
    // too.
    if (stopRoutines) {
        scheduler_.StopAll(&c);
    }
    if (!c.running_) {
        return;
    }
    // Cleared before OnDisable, so a nested deactivation returns early and the hook is not called
    // twice.
    c.running_ = false;
    RemoveFromLists(c);
    c.OnDisable();
}

void World::SetActiveInHierarchy(GameObject& go, bool active) {
    if (go.activeInHierarchy_ == active) {
        return;
    }
    // Stored before the hooks run; comparing it after each one shows whether a hook switched the
    // object back, in which case the nested call has done the rest.
    go.activeInHierarchy_ = active;
    // Components may be added or removed by the hooks; walk by index over a stable count.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (active) {
            ActivateComponent(*c);
        } else {
            DeactivateComponent(*c, true);
        }
        if (go.activeInHierarchy_ != active) {
            return;  // a hook flipped the object again
        }
    }
    // Index walk: a child's hooks may re-parent objects, so the list is re-read each step.
    const auto& children = go.transform_->children();
    for (size_t i = 0; i < children.size(); ++i) {
        // Each child works out its own state, since one that is switched off itself stays inactive
        // under an active parent.
        children[i]->gameObject()->UpdateActiveInHierarchy();
    }
}

// ---- creation and destruction -------------------------------------------------------------

GameObject* World::CreateDetached(std::string name, int scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    // The object's slot in objects_, which lets Unregister remove it without a search. It must
    // always match the real position.
    raw->registryIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(go));
    // Attached at creation, so the rest of the code uses transform_ without a null check.
    raw->transform_ = static_cast<Transform*>(
        raw->Attach(std::make_unique<Transform>(), TypeRegistry::Instance().Ensure<Transform>()));
    return raw;
}

GameObject* World::CreateGameObject(std::string name, int scene) {
    GameObject* go = CreateDetached(std::move(name), scene);
    // Asset objects are templates for Instantiate: they are neither roots nor active.
    if (scene != GameObject::kAssetScene) {
        roots_.push_back(go);
        go->activeInHierarchy_ = true;
    }
    return go;
}

int World::ActiveSceneHandle() const {
    return scenes_->ActiveHandle();
}

int World::RootIndex(const GameObject* go) const {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::RootChanged(GameObject& go, bool wasRoot) {
    bool isRoot = go.transform_->parent() == nullptr;
    // Moving from one parent to another changes nothing here; the list is touched just when an
    // object gains its first parent or loses its last.
    if (go.isAsset() || wasRoot == isRoot) {
        return;
    }
    if (isRoot) {
        roots_.push_back(&go);
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &go), roots_.end());
    }
}

void World::Destroy(Object* obj, float delaySeconds) {
    if (!obj) {
        return;
    }
    if (delaySeconds > 0.0f) {
        // The due time is in scaled time: a delay of 2.5 at time 10 falls due at 12.5, and a
        // timeScale of 0 holds it back. A zero or negative delay means the end of this frame.
        pendingDestroy_.push_back({Ref<Object>(obj), time_.time + delaySeconds});
        return;
    }
    QueueDestroy(obj);
}

void World::QueueDestroy(Object* obj) {
    destroyNow_.emplace_back(obj);
    CountQueued(obj, 1);
}

void World::CountQueued(Object* obj, int delta) {
    // The count on the object answers IsDestroyPending without a scan of the list.
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        go->destroyQueued_ += delta;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        c->destroyQueued_ += delta;
    }
}

void World::ProcessDestroys() {
    if (!pendingDestroy_.empty()) {
        for (auto& p : pendingDestroy_) {
            // Due entries join destroyNow_ and are handled below in the same frame. Resetting the
            // reference marks them for removal, together with entries whose object is already
            // gone.
            if (p.object && time_.time >= p.at) {
                QueueDestroy(p.object.get());
                p.object.reset();
            }
        }
        std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.object; });
    }
    // OnDisable and OnDestroy may queue more objects; these are destroyed in further rounds before
    // the frame ends.
    while (!destroyNow_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyNow_);
        // Taken out of the list: from here on only `destroying_` marks them.
        for (auto& ref : batch) {
            if (Object* obj = ref.get()) {
                // Balances QueueDestroy entry by entry: an object queued twice has a count of 2
                // and loses both here, before any object of the batch is destroyed.
                CountQueued(obj, -1);
            }
        }
        for (auto& ref : batch) {
            DestroyImmediate(ref.get());
        }
    }
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroy: a Transform cannot be destroyed; destroy its GameObject");
            return;
        }
        DestroyComponentNow(*c);
    } else {
        resources_->Unload(obj);
    }
}

bool World::IsDestroyPending(const Object* obj) const {
    if (!obj) {
        return false;
    }
    if (const auto* c = dynamic_cast<const Component*>(obj)) {
        return IsDestroyPending(*c);
    }
    if (const auto* go = dynamic_cast<const GameObject*>(obj)) {
        return IsDestroyPending(*go);
    }
    // Other objects (assets) carry no count; nothing asks about them per callback.
    for (const auto& ref : destroyNow_) {
        if (ref.get() == obj) {
            return true;
        }
    }
    return false;
}

bool World::IsDestroyPending(const GameObject& go) const {
    // Climbs to the root, because destroying a parent takes its children along.
    for (const Transform* t = go.transform_; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (g->destroying_ || g->destroyQueued_ > 0) {
            return true;
        }
    }
    return false;
}

bool World::IsDestroyPending(const Component& c) const {
    if (c.destroying_ || c.destroyQueued_ > 0) {
        return true;
    }
    return c.gameObject_ && IsDestroyPending(*c.gameObject_);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) {
        return;
    }
    // Set first, so a Destroy of the same component from its own hooks returns at the check above.
    c.destroying_ = true;
    DeactivateComponent(c, true);
    // A component that never had its Awake gets no OnDestroy.
    if (c.awoken_) {
        c.OnDestroy();
    }
    // Stops routines that OnDisable or OnDestroy may have started since the first stop.
    scheduler_.StopAll(&c);
    GameObject* go = c.gameObject_;
    auto& comps = go->components_;
    auto it =
        std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        // This frees the component, so `c` must not be used afterwards.
        comps.erase(it);
    }
}

void World::DestroyNow(GameObject& go) {
    if (go.destroying_) {
        return;
    }
    go.destroying_ = true;
    // Children go first so that every OnDestroy still sees its parent.
    std::vector<Transform*> children = go.transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DestroyNow(*(*it)->gameObject());
    }
    if (go.activeInHierarchy_) {
        // Cleared before the hooks, so OnDisable already sees the object as inactive. All
        // components are disabled before the first OnDestroy of this object runs.
        go.activeInHierarchy_ = false;
        for (auto& c : go.components_) {
            DeactivateComponent(*c, true);
        }
    }
    for (auto& c : go.components_) {
        c->destroying_ = true;
        if (c->awoken_) {
            c->OnDestroy();
        }
        scheduler_.StopAll(c.get());
    }
    Transform* t = go.transform_;
    for (Transform* child : std::vector<Transform*>(t->children())) {
        child->parent_ = nullptr;  // already destroyed above; keep pointers clean
    }
    t->children_.clear();
    // Read before detaching, which removes the parent link it depends on.
    bool wasRoot = t->parent_ == nullptr;
    t->DetachFromParent();
    if (wasRoot) {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &go), roots_.end());
    }
    Unregister(go);
}

void World::Unregister(GameObject& go) {
    int idx = go.registryIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[static_cast<size_t>(idx)]);
    // Fills the gap with the last object to avoid shifting the rest. With five objects and slot 1
    // freed, the object in slot 4 moves to slot 1 and its index becomes 1. The last slot needs no
    // move.
    if (static_cast<size_t>(idx) != objects_.size() - 1) {
        objects_[static_cast<size_t>(idx)] = std::move(objects_.back());
        objects_[static_cast<size_t>(idx)]->registryIndex_ = idx;
    }
    objects_.pop_back();
    // The object is freed once the registry is consistent again, in case its destructor leads back
    // here.
    owned.reset();
}

void World::DestroyScene(int sceneHandle) {
    // Collected first, because DestroyNow erases from roots_. Children are not listed, as they go
    // with their root.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_) {
        if (r->scene_ == sceneHandle) {
            doomed.push_back(r);
        }
    }
    for (GameObject* go : doomed) {
        DestroyNow(*go);
    }
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->isAsset()) {
        return;
    }
    Transform* root = go->transform_->root();
    if (root != go->transform_) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' is not one", go->name());
        return;
    }
    // Every object stores its own scene, so the whole subtree is changed; CopyForInstantiate, for
    // one, reads the scene from whichever object is the parent.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = GameObject::kDontDestroyScene;
        for (Transform* c : g->transform_->children()) {
            stack.push_back(c->gameObject());
        }
    }
}

}  // namespace engine

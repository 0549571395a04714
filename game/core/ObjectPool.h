// ObjectPool: a named pool of scene objects copied from one template. Objects are handed out by
// switching them on and put away by switching them off; the pool creates a new one only when
// none is free, and at MaxCount it replaces its oldest object instead of growing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct ObjectPool {
    /// The pool's key.
    std::string Name;
    /// The template the pool's objects are copied from.
    engine::Ref<engine::GameObject> Prefab;
    /// The most objects the pool keeps (at least 1).
    int MaxCount = 1;
    /// Every object made so far, in creation order; an inactive one is free.
    std::vector<engine::Ref<engine::GameObject>> PrefabList;

    /// Hands out the first free object, or a new one; sends it "BeforeGetObject". When the pool
    /// is full, its oldest object is destroyed first and reported through `replaced`.
    /// Null (logged) when the pool has no template.
    engine::GameObject* GetObject(engine::Ref<engine::GameObject>* replaced = nullptr);
    /// Sends "BeforeHideObject" to `go` and switches it off, if it belongs to this pool.
    void HideObject(engine::GameObject* go);
    /// Puts away every active object, in list order.
    void HideAllObject();
    /// Forgets every object (the scene that held them is gone).
    void InitPool();
    bool Contains(const engine::GameObject* go) const;
};

/*
 * Recycles scene objects by their active flag: an inactive entry of the list is free, an active
 * one is in use. Taking an object switches it on before its components get their message, while
 * putting one away sends the message first, so the handlers run on an active object both times.
 * The list stays in creation order, which is how the oldest object is found.
 */
#include "game/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PoolMessages.h"

engine::GameObject* ObjectPool::GetObject(engine::Ref<engine::GameObject>* replaced) {
    engine::GameObject* chosen = nullptr;
    // The index moves on only past an active entry. After an erase the next entry has slid into
    // slot i, so advancing there would skip it.
    for (size_t i = 0; i < PrefabList.size();) {
        engine::GameObject* go = PrefabList[i].get();
        if (!go) {
            // Destroyed behind the pool's back: it no longer counts against MaxCount.
            PrefabList.erase(PrefabList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!go->activeSelf()) {
            go->SetActive(true);
            chosen = go;
            break;
        }
        ++i;
    }
    if (!chosen) {
        const engine::GameObject* prefab = Prefab.get();
        if (!prefab) {
            engine::Log::Error("ObjectPool: pool '{}' has no template object", Name);
            return nullptr;
        }
        // With no free entry left, every listed object is in use. With MaxCount 3 and three active
        // objects the front one is destroyed, two remain and the new one joins at the back. A
        // MaxCount of 0 or less works as 1.
        if (static_cast<int>(PrefabList.size()) >= std::max(1, MaxCount)) {
            engine::GameObject* oldest = PrefabList.front().get();
            if (replaced) {
                *replaced = oldest;
            }
            engine::Object::Destroy(oldest);
            PrefabList.erase(PrefabList.begin());
        }
        chosen = engine::World::Current().Instantiate(*prefab);
        chosen->SetActive(true);
        PrefabList.emplace_back(chosen);
        engine::Log::Debug("ObjectPool: pool '{}' made a new object ({} of at most {})", Name,
                           PrefabList.size(), std::max(1, MaxCount));
    }
    PoolMessages::Send(*chosen, PoolMessages::BeforeGetObject());
    return chosen;
}

void ObjectPool::HideObject(engine::GameObject* go) {
    if (!go || !Contains(go)) {
        return;
    }
    PoolMessages::Send(*go, PoolMessages::BeforeHideObject());
    go->SetActive(false);
}

void ObjectPool::HideAllObject() {
    for (size_t i = 0; i < PrefabList.size(); ++i) {
        engine::GameObject* go = PrefabList[i].get();
        if (go && go->activeSelf()) {
            HideObject(go);
        }
    }
}

void ObjectPool::InitPool() {
    // Only the references are dropped: nothing is destroyed and no message is sent.
    PrefabList = {};
}

bool ObjectPool::Contains(const engine::GameObject* go) const {
    if (!go) {
        return false;
    }
    for (const auto& ref : PrefabList) {
        if (ref.get() == go) {
            return true;
        }
    }
    return false;
}

#include "game/core/ResManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

ResManager* ResManager::Instance = nullptr;

ResManager::ResManager() : kinds_{typeid(engine::GameObject), typeid(engine::AudioClip)} {
    Instance = this;
}

ResManager::~ResManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

engine::Object* ResManager::LoadPrefab(std::string_view prefabName) {
    if (prefabName.empty()) {
        return nullptr;
    }
    auto it = loadedPrefabDict.find(prefabName);
    if (it == loadedPrefabDict.end()) {
        PrefabToLoad record;
        record.PrefabName = std::string(prefabName);
        record.Prefab = LoadFromEngine(prefabName);
        it = loadedPrefabDict.emplace(record.PrefabName, std::move(record)).first;
    }
    return it->second.Prefab.get();
}

engine::Object* ResManager::LoadFromEngine(std::string_view path) const {
    if (!engine::World::HasCurrent()) {
        engine::Log::Error("ResManager: no world to load '{}' from", path);
        return nullptr;
    }
    // Resource paths stay inside the resource folder, whatever a scene or catalogue names.
    if (path.front() == '/' || path.find("..") != std::string_view::npos ||
        path.find('\\') != std::string_view::npos) {
        engine::Log::Error("ResManager: rejected the resource path '{}'", path);
        return nullptr;
    }
    engine::Resources& resources = engine::World::Current().resources();
    // The engine loads by kind; find the kind whose file is there, so a path that names one
    // asset does not log misses for the others.
    for (const auto& kind : kinds_) {
        if (!resources.Locate(kind, path).empty()) {
            return resources.Load(kind, path);
        }
    }
    // No file: the asset may have been registered from code. Each kind that misses logs once.
    for (const auto& kind : kinds_) {
        if (engine::Object* found = resources.Load(kind, path)) {
            return found;
        }
    }
    return nullptr;
}

void ResManager::UnLoadPrefab(std::string_view prefabName) {
    auto it = loadedPrefabDict.find(prefabName);
    if (it == loadedPrefabDict.end()) {
        return;
    }
    if (engine::Object* asset = it->second.Prefab.get(); asset && engine::World::HasCurrent()) {
        // Releases assets the resource cache owns (clips, text); prefab objects stay with the
        // world, which keeps them for other users of the same path.
        engine::World::Current().resources().Unload(asset);
    }
    it->second.Prefab = nullptr;
    loadedPrefabDict.erase(it);
}

void ResManager::UnLoadAll() {
    loadedPrefabDict.clear();
    // The engine keeps its own cache until the world ends; it has no sweep of unused assets.
    engine::Log::Info("ResManager: cached paths forgotten; the engine keeps its assets");
}

// ResManager: the process-wide cache of resources loaded by path (car models, sound clips). Each
// path is loaded once; a path that names nothing is remembered as null.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/StringKeys.h"

struct PrefabToLoad {
    std::string PrefabName;
    /// The loaded asset; null when the path named nothing.
    engine::Ref<engine::Object> Prefab;
};

class ResManager {
public:
    static ResManager* Instance;

    ResManager();
    ~ResManager();
    ResManager(const ResManager&) = delete;
    ResManager& operator=(const ResManager&) = delete;

    std::unordered_map<std::string, PrefabToLoad, StringKeyHash, std::equal_to<>> loadedPrefabDict;

    /// The asset at `prefabName` under the resource folder (a prefab or an audio clip), loaded
    /// on first ask and cached, misses included. An empty name gives null and caches nothing.
    engine::Object* LoadPrefab(std::string_view prefabName);
    /// Forgets a cached path and releases the asset where the engine owns it alone.
    void UnLoadPrefab(std::string_view prefabName);
    /// Forgets every cached path.
    void UnLoadAll();

private:
    engine::Object* LoadFromEngine(std::string_view path) const;

    /// Asset kinds a path may name, in the order they are looked for.
    std::vector<std::type_index> kinds_;
};

/*
 * Finds, loads and caches assets for one world. A process-wide list of loaders, guarded by one
 * mutex, maps a type to file extensions and a load function. A load looks in the world's cache
 * first, then searches the list for an existing file, runs its loader outside the lock and stores
 * the outcome, hit or miss. Loaders may call back into loading, as a prefab does for the prefabs
 * it contains.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <mutex>

#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct LoaderEntry {
    std::type_index type;
    std::vector<std::string> extensions;
    AssetLoader load;
};

std::vector<LoaderEntry>& Loaders() {
    static std::vector<LoaderEntry> loaders;
    return loaders;
}

// Guards the loader list and the flag in RegisterCoreLoaders. It is not recursive, so no loader
// may run while it is held.
std::mutex& LoadersMutex() {
    static std::mutex m;
    return m;
}

// Resource files are read whole, up to the resource cap (a bad file is refused, not swallowed).
bool ReadFile(const std::string& path, std::string& out) {
    // out is written only on success; a failed read leaves it as it was.
    std::optional<std::string> bytes = files::ReadBounded(path, files::kMaxResourceBytes);
    if (!bytes) {
        return false;
    }
    out = std::move(*bytes);
    return true;
}

// The loaders the core itself provides: prefabs, text and JSON.
void RegisterCoreLoaders() {
    // A plain flag is enough because both callers hold LoadersMutex.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    auto& loaders = Loaders();
    // A prefab's objects are not owned here: owned stays null and the cache only watches the root
    // through its slot.
    loaders.push_back({typeid(GameObject),
                       {".prefab", ".prefab.json"},
                       [](World& world, const std::string& full, const std::string& res) {
                           return LoadedAsset{nullptr, SceneLoader::LoadPrefab(world, full, res)};
                       }});
    // Extensions are tried in this order. The empty one lets a caller give the full name:
    // "notes.csv" is tried as "notes.csv.txt" and so on, and last as it stands.
    loaders.push_back({typeid(TextAsset),
                       {".txt", ".json", ".xml", ".bytes", ".csv", ""},
                       [](World&, const std::string& full, const std::string& res) {
                           std::string text;
                           if (!ReadFile(full, text)) {
                               return LoadedAsset{};
                           }
                           auto asset = std::make_unique<TextAsset>(res, std::move(text));
                           Object* raw = asset.get();
                           return LoadedAsset{std::move(asset), raw};
                       }});
    loaders.push_back(
        {typeid(JsonAsset), {".json"}, [](World&, const std::string& full, const std::string& res) {
             std::string text;
             if (!ReadFile(full, text)) {
                 return LoadedAsset{};
             }
             auto value = nlohmann::json::parse(text, nullptr, false);
             if (value.is_discarded()) {
                 Log::Error("Resources: '{}' is not valid JSON", res);
                 return LoadedAsset{};
             }
             auto asset = std::make_unique<JsonAsset>(res, std::move(value));
             Object* raw = asset.get();
             return LoadedAsset{std::move(asset), raw};
         }});
}

}  // namespace

Resources::Resources(World& world) : world_(world) {
    std::lock_guard lock(LoadersMutex());
    RegisterCoreLoaders();
}

Resources::~Resources() = default;

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               AssetLoader loader) {
    std::lock_guard lock(LoadersMutex());
    // Puts the core loaders first even when this runs before any Resources exists.
    RegisterCoreLoaders();
    Loaders().push_back({type, std::move(extensions), std::move(loader)});
}

// The type is part of the key because one path can name several assets: data.json may be loaded as
// "data" both as a TextAsset and as a JsonAsset.
std::string Resources::Key(std::type_index type, std::string_view path) {
    return std::string(type.name()) + "|" + std::string(path);
}

Object* Resources::LoadAny(std::type_index type, std::string_view path) {
    return World::Current().resources().Load(type, path);
}

// The first existing file wins, by registration order and then extension order. The loader is
// returned as a copy, so the caller can run it after the lock is released.
Resources::Found Resources::Resolve(std::type_index type, std::string_view path) const {
    namespace fs = std::filesystem;
    fs::path base = fs::path(world_.assetsDir()) / "Resources";
    std::lock_guard lock(LoadersMutex());
    for (const auto& l : Loaders()) {
        if (l.type != type) {
            continue;
        }
        for (const auto& ext : l.extensions) {
            fs::path candidate = base / (std::string(path) + ext);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) {
                return {candidate.string(), l.load};
            }
        }
    }
    return {};
}

std::string Resources::Locate(std::type_index type, std::string_view path) const {
    return Resolve(type, path).fullPath;
}

Object* Resources::Load(std::type_index type, std::string_view path) {
    std::string key = Key(type, path);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // A hit can be null: a remembered miss, or an object that has since gone. Neither reads
        // the disk again.
        return it->second.slot ? it->second.slot->object : nullptr;
    }
    Entry entry;
    Found found = files::IsPathInside(path) ? Resolve(type, path) : Found{};
    // The refused inner call stores nothing. The outer call for the same key is still running, and
    // its emplace would not replace a miss stored here.
    if (found.loader && !loading_.insert(key).second) {
        Log::Error("Resources: '{}' contains itself; refused", path);
        return nullptr;
    }
    if (found.loader) {
        LoadedAsset loaded = found.loader(world_, found.fullPath, std::string(path));
        loading_.erase(key);
        if (loaded.object) {
            if (loaded.object->name().empty()) {
                loaded.object->name(std::string(path));
            }
            entry.slot = loaded.object->Slot();
            entry.owned = std::move(loaded.owned);
        }
    }
    if (!entry.slot) {
        Log::Warning("Resources: nothing to load at '{}' ({})", path, type.name());
    }
    Object* result = entry.slot ? entry.slot->object : nullptr;
    cache_.emplace(std::move(key), std::move(entry));
    return result;
}

// The asset must not be null. An entry already under the key is replaced, which destroys an asset
// it owned.
void Resources::Add(std::type_index type, std::string path, std::unique_ptr<Object> asset) {
    Entry e;
    e.slot = asset->Slot();
    e.owned = std::move(asset);
    cache_[Key(type, path)] = std::move(e);
}

// A prefab has no owned pointer to match, so it stays cached. Erasing an entry destroys its asset,
// and the next Load goes back to the disk.
void Resources::Unload(Object* asset) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->second.owned.get() == asset) {
            cache_.erase(it);
            return;
        }
    }
}

}  // namespace engine

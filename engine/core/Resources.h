// Resources: assets loaded by path from assets/Resources/ (prefabs, text, JSON, and whatever
// higher layers register loaders for: textures, sprites, audio clips, models). Loaded assets are
// cached per world, misses too; a missing path gives null and one log line.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;
class GameObject;

/// Text of a .txt/.json/.xml/.bytes/.csv resource.
class TextAsset final : public Object {
public:
    TextAsset(std::string name, std::string text)
        : Object(std::move(name)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

/// A parsed .json resource.
class JsonAsset final : public Object {
public:
    JsonAsset(std::string name, nlohmann::json value)
        : Object(std::move(name)), value_(std::move(value)) {}
    const nlohmann::json& value() const { return value_; }

private:
    nlohmann::json value_;
};

struct LoadedAsset {
    std::unique_ptr<Object> owned;  ///< the asset, when Resources should own it
    Object* object = nullptr;       ///< the asset itself (owned elsewhere, e.g. prefab objects)
};

/// Loads one file as an asset; fullPath is on disk, resourcePath as the caller named it.
using AssetLoader = std::function<LoadedAsset(World& world, const std::string& fullPath,
                                              const std::string& resourcePath)>;

class Resources {
public:
    explicit Resources(World& world);
    ~Resources();

    /// Registers how to load type T from files with the given extensions (".png", ...).
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               AssetLoader loader);

    template <typename T>
    static T* Load(std::string_view path) {
        return static_cast<T*>(LoadAny(typeid(T), path));
    }
    static Object* LoadAny(std::type_index type, std::string_view path);

    Object* Load(std::type_index type, std::string_view path);
    void Unload(Object* asset);
    /// Registers an asset made in code under a path (tests, generated content).
    void Add(std::type_index type, std::string path, std::unique_ptr<Object> asset);
    /// Full path of a resource file for the type, or empty.
    std::string Locate(std::type_index type, std::string_view path) const;

private:
    struct Entry {
        std::unique_ptr<Object> owned;
        std::shared_ptr<ObjectSlot> slot;  ///< reads null once a non-owned asset is gone
    };
    static std::string Key(std::type_index type, std::string_view path);
    /// The file for a resource and the loader for it, found in one pass over the loaders.
    struct Found {
        std::string fullPath;
        AssetLoader loader;
    };
    Found Resolve(std::type_index type, std::string_view path) const;

    World& world_;
    std::unordered_map<std::string, Entry> cache_;
    /// Keys being loaded right now: a file that names itself (a prefab in itself, directly or
    /// through others) is refused instead of loading forever.
    std::unordered_set<std::string> loading_;
};

}  // namespace engine

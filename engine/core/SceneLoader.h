// SceneLoader: builds object trees from scene and prefab JSON files.
//
// An object is {"name", "tag", "layer", "active", "position", "rotation", "scale",
// "components": [{"type": "Name", field: value, ...}], "children": [...]} and may instead start
// from a prefab ("prefab": "resource/path"), whose components the listed ones then override.
// A scene file is {"objects": [...]}; a prefab file is one object. Problems are logged with the
// file, the object path and the field, and loading goes on with defaults.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

class World;
class GameObject;

class SceneLoader {
public:
    /// Loads a prefab file into asset objects; null if the file cannot be read at all.
    static GameObject* LoadPrefab(World& world, const std::string& fullPath,
                                  const std::string& label);
    /// Builds the objects of a scene file into the scene `handle` and activates them.
    /// False (with `error` set) only when the file cannot be read or parsed at all.
    static bool LoadScene(World& world, const std::string& fullPath, int handle,
                          std::string& error);
    /// Same, from an already parsed document (code-built fixture scenes).
    static void BuildScene(World& world, const nlohmann::json& doc, const std::string& label,
                           int handle);

private:
    struct Builder;
};

}  // namespace engine

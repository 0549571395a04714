// ModelPrefetch: glTF documents read and parsed ahead on threads of their own (the start scene's
// models, while the launch frame is drawn and the systems start), so that the scene load on the
// main thread only turns them into assets. Model::Load takes a prefetched document when there is
// one for its file (waiting for it if it is still being parsed) and reads the file itself
// otherwise.
#pragma once

#include <tiny_gltf.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/GltfMeshes.h"

namespace engine {

/// A glTF document read and checked, with its meshes read, not yet made into assets.
struct ParsedModel {
    tinygltf::Model doc;
    std::string error;  ///< why the document cannot be used; empty when it can
    std::vector<MeshData> meshes;
    std::string meshError;  ///< the first mesh that cannot be read, and why
};

class ModelPrefetch {
public:
    /// A resource a component type loads by name when it wakes (not named in the scene).
    struct LoadedByType {
        std::string componentType;
        std::string resource;
    };

    /// Starts parsing these files, in this order, on a few threads (one core is left). Files
    /// already prefetched or waiting are not parsed twice.
    static void Start(std::vector<std::string> fullPaths);
    /// The same for the models a scene file needs (ModelsOf), found by the thread itself
    /// before it parses them.
    static void StartScene(std::string sceneFile, std::string resourcesDir,
                           std::vector<LoadedByType> loadedBy = {});
    /// The prefetched document of the file at `path`, once (it is handed over, not kept), after
    /// waiting for its parse; null when the file was never prefetched.
    static std::shared_ptr<ParsedModel> Take(const std::string& path);
    /// Waits for the thread and drops whatever was not taken (the end of a run, tests).
    static void Stop();
    /// Documents parsed or waiting and not taken yet.
    static size_t pending();

    /// The model files a scene or prefab needs: every string in its JSON that names a model
    /// under `resourcesDir` (a path without extension, as Resources::Load takes it), followed
    /// into the prefabs it names, and the resources of `loadedBy` whose component type it has,
    /// in the order they first appear. Unsafe names are skipped.
    static std::vector<std::string> ModelsOf(const std::string& jsonFile,
                                             const std::string& resourcesDir,
                                             const std::vector<LoadedByType>& loadedBy = {});
};

}  // namespace engine

// Model: a glTF 2.0 file (.gltf or .glb) loaded as a prefab: a tree of asset GameObjects with
// MeshFilters and MeshRenderers, plus the meshes, materials and textures it owns. Load it with
// Resources::Load<GameObject>("Models/Car") (the tree's root) and Instantiate it, or with
// Resources::Load<Model>(...) for the parts. Frames are converted to the engine's left-handed
// one (X mirrored); UVs to bottom-left origin.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;
class GameObject;
class Mesh;
class Material;
class Texture2D;
struct ParsedModel;

class Model final : public Object {
public:
    ~Model() override;

    /// Loads the file; a missing, corrupt or unusable file gives one log line naming it and a
    /// placeholder model (a magenta cube). Never null.
    static std::unique_ptr<Model> Load(World& world, const std::string& fullPath,
                                       const std::string& label);
    /// The same from the file's bytes (a .glb by its magic, else .gltf text); `fullPath` names
    /// it and its folder is where the files it refers to must be.
    static std::unique_ptr<Model> Parse(World& world, std::string_view bytes,
                                        const std::string& fullPath, const std::string& label);

    /// The first half of Parse, which touches no world and may run on any thread: the document
    /// read and checked and its meshes read into vertex data, or why it cannot be used.
    static std::shared_ptr<ParsedModel> ParseDocument(std::string_view bytes,
                                                      const std::string& fullPath);
    /// ParseDocument of the file's bytes (an unreadable file gives its reason).
    static std::shared_ptr<ParsedModel> ReadDocument(const std::string& fullPath);
    /// The second half, on the world's thread: the assets and object tree of a parsed document
    /// (its vertex data moved into the meshes), or the placeholder (with one log line naming
    /// the file) for a refused one.
    static std::unique_ptr<Model> Import(World& world, std::shared_ptr<ParsedModel> parsed,
                                         const std::string& fullPath, const std::string& label);

    /// The prefab root (an asset object: instantiate it to place it in a scene).
    GameObject* root() const { return root_; }
    const std::vector<std::unique_ptr<Mesh>>& meshes() const { return meshes_; }
    const std::vector<std::unique_ptr<Material>>& materials() const { return materials_; }
    const std::vector<std::unique_ptr<Texture2D>>& textures() const { return textures_; }
    bool isPlaceholder() const { return placeholder_; }

private:
    friend struct GltfImporter;
    Model() = default;
    void MakePlaceholder(World& world);

    GameObject* root_ = nullptr;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<Texture2D>> textures_;
    bool placeholder_ = false;
};

}  // namespace engine

// BuiltinAssets: the per-world assets the renderer provides without files: primitive meshes,
// the built-in shaders, default and error materials, solid and placeholder textures.
// Made on first use and owned by the world's Resources, so they live exactly as long as it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;
class Mesh;
class Shader;
class Material;
class Texture2D;

class BuiltinAssets final : public Object {
public:
    static BuiltinAssets& Of(World& world);
    ~BuiltinAssets() override;

    /// Built-in shader by name or alias ("Lanerunner/Lit", "Standard", "Diffuse",
    /// "Unlit/Color", "Unlit/Texture", "Sprites/Default", "UI/Default", ...); null if none.
    Shader* shader(std::string_view name);
    /// "Cube", "Sphere", "Cylinder", "Plane", "Quad"; null if none.
    Mesh* mesh(std::string_view name);
    /// "Default-Material", "Default-Skybox", "Sprites-Default"; null if none.
    Material* material(std::string_view name);
    /// "white", "black", "grey", "bump", "magenta"; null if none.
    Texture2D* texture(std::string_view name);

    Shader* errorShader();
    /// Magenta: what draws where a model, material or shader could not be loaded.
    Material* errorMaterial();
    Texture2D* placeholderTexture() { return texture("magenta"); }

    /// The names of every built-in shader (tests compile them all).
    static std::vector<std::string> ShaderNames();
    /// The source text of a built-in shader by its main name, or empty.
    static std::string_view ShaderSource(std::string_view name);

private:
    /// Keys found by string_view: a lookup (the renderer makes some every frame) never makes
    /// a temporary string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename T>
    using ByName = std::unordered_map<std::string, std::unique_ptr<T>, NameHash, std::equal_to<>>;

    BuiltinAssets() = default;
    ByName<Shader> shaders_;
    ByName<Mesh> meshes_;
    ByName<Material> materials_;
    ByName<Texture2D> textures_;
};

}  // namespace engine

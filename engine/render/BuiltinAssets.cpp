/*
 * Builds the built-in shaders, meshes, materials and textures on first request and caches each by
 * name, so later lookups return the same object. The caches own the objects and callers get
 * borrowed pointers. Materials are built on shaders from the same instance, which ties their
 * lifetimes together. An unknown name gives null and leaves its cache unchanged.
 */
#include "engine/render/BuiltinAssets.h"

#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Names game content and common engines use for the built-in shaders.
const std::pair<std::string_view, std::string_view> kAliases[] = {
    {"Standard", "Lanerunner/Lit"},
    {"Diffuse", "Lanerunner/Lit"},
    {"Legacy Shaders/Diffuse", "Lanerunner/Lit"},
    {"Specular", "Lanerunner/Lit"},
    {"Unlit/Color", "Lanerunner/Unlit"},
    {"Unlit/Texture", "Lanerunner/Unlit"},
    {"Unlit/Transparent", "Lanerunner/UnlitTransparent"},
    {"Particles/Additive", "Lanerunner/UnlitTransparent"},
    {"VertexColor", "Lanerunner/VertexColor"},
    {"FX/MirrorReflection", "Lanerunner/Mirror"},
    {"Sprites/Default", "Lanerunner/Sprite"},
    {"UI/Default", "Lanerunner/Sprite"},
    {"Skybox/Gradient", "Lanerunner/Skybox"},
    {"Skybox/Procedural", "Lanerunner/Skybox"},
};

}  // namespace

// The world's resources own the instance, while the service entry is a plain pointer that lets the
// next call find it. The raw pointer is taken before the move, which leaves the unique_ptr empty.
BuiltinAssets& BuiltinAssets::Of(World& world) {
    if (auto* b = world.GetService<BuiltinAssets>()) {
        return *b;
    }
    std::unique_ptr<BuiltinAssets> owned(new BuiltinAssets());
    BuiltinAssets* raw = owned.get();
    raw->name("Builtin render assets");
    world.resources().Add(typeid(BuiltinAssets), "__builtin_render_assets", std::move(owned));
    world.SetService<BuiltinAssets>(raw);
    return *raw;
}

// Clearing explicitly keeps this order whatever order the members are declared in.
BuiltinAssets::~BuiltinAssets() {
    // Materials refer to shaders and textures: drop them first.
    materials_.clear();
}

// Resolves an alias in one step and caches under the target, so "Standard" and "Diffuse" both give
// the single "Lanerunner/Lit" shader. A name that is no alias is looked up as it stands.
Shader* BuiltinAssets::shader(std::string_view name) {
    std::string_view main = name;
    for (const auto& [alias, target] : kAliases) {
        if (alias == name) {
            main = target;
        }
    }
    auto it = shaders_.find(main);
    if (it != shaders_.end()) {
        return it->second.get();
    }
    std::string_view src = ShaderSource(main);
    if (src.empty()) {
        return nullptr;
    }
    auto s = Shader::FromSource(std::string(main), src, "built-in " + std::string(main));
    Shader* raw = s.get();
    // The key is a copy, since main may view characters that belong to the caller.
    shaders_.emplace(std::string(main), std::move(s));
    return raw;
}

Shader* BuiltinAssets::errorShader() {
    return shader("Hidden/Error");
}

// Names must match exactly, case included: "Cube" gives a mesh, "cube" gives null.
Mesh* BuiltinAssets::mesh(std::string_view name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) {
        return it->second.get();
    }
    static const std::pair<std::string_view, PrimitiveType> kTypes[] = {
        {"Cube", PrimitiveType::Cube},
        {"Sphere", PrimitiveType::Sphere},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad}};
    for (const auto& [n, type] : kTypes) {
        if (n == name) {
            auto m = Mesh::CreatePrimitive(type);
            Mesh* raw = m.get();
            meshes_.emplace(std::string(name), std::move(m));
            return raw;
        }
    }
    return nullptr;
}

// The material is shared, so a change made through the returned pointer shows for everyone who
// asks this instance for the same name.
Material* BuiltinAssets::material(std::string_view name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) {
        return it->second.get();
    }
    std::unique_ptr<Material> m;
    if (name == "Default-Material") {
        m = std::make_unique<Material>(shader("Lanerunner/Lit"));
    } else if (name == "Default-Skybox") {
        m = std::make_unique<Material>(shader("Lanerunner/Skybox"));
    } else if (name == "Sprites-Default") {
        m = std::make_unique<Material>(shader("Lanerunner/Sprite"));
    } else if (name == "Error") {
        m = std::make_unique<Material>(errorShader());
        m->color(Color::magenta());
    } else {
        return nullptr;
    }
    m->name(std::string(name));
    Material* raw = m.get();
    materials_.emplace(std::string(name), std::move(m));
    return raw;
}

Material* BuiltinAssets::errorMaterial() {
    return material("Error");
}

// The cache key is the requested name, so "grey" and "gray" become two separate textures of the
// same colour.
Texture2D* BuiltinAssets::texture(std::string_view name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        return it->second.get();
    }
    Color c;
    if (name == "white") {
        c = Color::white();
    } else if (name == "black") {
        c = Color::black();
    } else if (name == "grey" || name == "gray") {
        c = Color{0.5f, 0.5f, 0.5f, 1};
    } else if (name == "bump") {
        // A flat normal: with the usual decoding of c * 2 - 1, (0.5, 0.5, 1) becomes (0, 0, 1),
        // which points straight out of the surface.
        c = Color{0.5f, 0.5f, 1, 1};
    } else if (name == "magenta") {
        c = Color::magenta();
    } else {
        return nullptr;
    }
    auto t = Texture2D::Solid(4, c, std::string(name));
    if (name == "magenta") {
        t->markPlaceholder();
    }
    Texture2D* raw = t.get();
    textures_.emplace(std::string(name), std::move(t));
    return raw;
}

}  // namespace engine

namespace engine {

// The mesh belongs to the world that is current at the time of the call; after a switch to another
// world the same name gives that world's own mesh.
Mesh* Mesh::Builtin(std::string_view name) {
    return BuiltinAssets::Of(World::Current()).mesh(name);
}

}  // namespace engine

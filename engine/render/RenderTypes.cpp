/*
 * Connects the render types to scene and resource files. Codecs turn a name or path in a scene
 * file into a mesh or material, registrations tie field names to members, and loaders build
 * textures, sprites, shaders, materials and models from files. RegisterRenderTypes is the way in
 * and ends by adding the loaders. A reference is looked up among the built-ins first, then as a
 * resource through the load context. Loaders may lean on one another through the world's
 * resources: a sprite loads its texture, a game object its model.
 */
#include "engine/render/RenderTypes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/PostEffects.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Meshes by built-in name ("Cube") or resource path: "Cube", {"asset": "Cube"}.
template <>
struct FieldCodec<Ref<Mesh>> {
    // A null and a malformed value both leave the reference null, but only the malformed one is
    // reported, by ReadPath. A built-in name wins over a resource file of the same path.
    static void Read(const Json& j, Ref<Mesh>& v, LoadContext& ctx) {
        std::string path;
        if (!ReadPath(j, path, ctx)) {
            v = nullptr;
            return;
        }
        if (Mesh* m = BuiltinAssets::Of(World::Current()).mesh(path)) {
            v = m;
            return;
        }
        auto* m = Present(typeid(Mesh), path)
                      ? static_cast<Mesh*>(ctx.LoadAsset(typeid(Mesh), path))
                      : nullptr;
        // Covers both an absent file and one that is there but for which LoadAsset gave nothing;
        // either way the reference ends up null.
        if (!m) {
            ctx.Error("missing mesh '" + path + "'");
        }
        v = m;
    }
    /// Whether a file is there: a missing asset is reported once, by the scene's line that
    /// names the file, object and field, and not also by Resources.
    static bool Present(std::type_index type, const std::string& path) {
        return !World::Current().resources().Locate(type, path).empty();
    }
    // False means there is nothing to look up: either null, which is legal and silent, or a wrong
    // shape, reported here. The material codec calls this too, so the message names no asset type.
    static bool ReadPath(const Json& j, std::string& path, LoadContext& ctx) {
        if (j.is_null()) {
            return false;
        }
        if (j.is_string()) {
            path = j.get<std::string>();
            return true;
        }
        // The contains test has to come before the indexing: on a const JSON object, operator[]
        // with a missing key is undefined behaviour.
        if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
            path = j["asset"].get<std::string>();
            return true;
        }
        ctx.Error("expected a name, {\"asset\": path} or null");
        return false;
    }
};

/// Materials by built-in name ("Default-Material") or resource path; a missing one is logged
/// and drawn magenta.
template <>
struct FieldCodec<Ref<Material>> {
    // Follows the same order as the mesh codec and borrows its helpers, but a missing asset
    // becomes the error material instead of null. An explicit null in the file still gives a null
    // reference, without an error.
    static void Read(const Json& j, Ref<Material>& v, LoadContext& ctx) {
        std::string path;
        if (!FieldCodec<Ref<Mesh>>::ReadPath(j, path, ctx)) {
            v = nullptr;
            return;
        }
        BuiltinAssets& b = BuiltinAssets::Of(World::Current());
        if (Material* m = b.material(path)) {
            v = m;
            return;
        }
        auto* m = FieldCodec<Ref<Mesh>>::Present(typeid(Material), path)
                      ? static_cast<Material*>(ctx.LoadAsset(typeid(Material), path))
                      : nullptr;
        if (!m) {
            ctx.Error("missing material '" + path + "' (drawn magenta)");
            m = b.errorMaterial();
        }
        v = m;
    }
};

namespace {

// Resource files are read whole, up to the resource cap (a bad file is refused, not swallowed).
bool ReadFile(const std::string& path, std::string& out) {
    // On failure out keeps what it held, so a caller that ignores the result sees its own initial
    // value.
    std::optional<std::string> bytes = files::ReadBounded(path, files::kMaxResourceBytes);
    if (!bytes) {
        return false;
    }
    out = std::move(*bytes);
    return true;
}

/// What a sprite's optional settings file beside its image says ("Name.sprite.json" next to
/// "Name.png"): {"border": [left, bottom, right, top], "pivot": [x, y], "pixelsPerUnit": 100}.
struct SpriteSettings {
    Vector4 border;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

// Reads each setting on its own, so a bad entry falls back to its default without discarding the
// others. Only a file that does not hold a JSON object is logged; wrong values inside one are
// replaced silently.
SpriteSettings ReadSpriteSettings(const std::string& imageFile, const std::string& res) {
    SpriteSettings out;
    std::filesystem::path file(imageFile);
    // Only the last extension is swapped: "Button.png" gives "Button.sprite.json", and
    // "Button.big.png" gives "Button.big.sprite.json".
    file.replace_extension(".sprite.json");
    std::optional<std::string> text = files::ReadBounded(file, 64 * 1024);
    if (!text) {
        return out;  // no settings: the defaults
    }
    // With exceptions off, a syntax error yields a discarded value, which is no object, so the
    // check below catches broken text as well as valid JSON of another kind.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // Anything that is not a number, such as "12" in quotes or true, becomes the fallback.
    auto number = [](const nlohmann::json& v, float fallback) {
        return v.is_number() && std::isfinite(v.get<double>()) ? v.get<float>() : fallback;
    };
    if (!j.is_object()) {
        Log::Error("Sprite '{}': {} is not a JSON object; using the defaults", res, file.string());
        return out;
    }
    // The array counts only with exactly four entries. Each entry is then made non-negative by
    // itself: [-3, 8, "x", 6] gives 0, 8, 0, 6.
    if (const auto b = j.find("border"); b != j.end() && b->is_array() && b->size() == 4) {
        out.border = {std::max(0.0f, number((*b)[0], 0.0f)), std::max(0.0f, number((*b)[1], 0.0f)),
                      std::max(0.0f, number((*b)[2], 0.0f)), std::max(0.0f, number((*b)[3], 0.0f))};
    }
    if (const auto p = j.find("pivot"); p != j.end() && p->is_array() && p->size() == 2) {
        // Not clamped: a pivot such as [0.5, 1.5], outside the image, is kept.
        out.pivot = {number((*p)[0], 0.5f), number((*p)[1], 0.5f)};
    }
    if (const auto u = j.find("pixelsPerUnit"); u != j.end()) {
        const float ppu = number(*u, 100.0f);
        // Zero and negative values are refused too, as the sprite's scale has to be positive.
        out.pixelsPerUnit = ppu > 0.0f ? ppu : 100.0f;
    }
    return out;
}

// Takes the pointer before the move: the braces are evaluated left to right, so o.get() written
// inside them would already give null. A null object gives an empty result.
LoadedAsset Own(std::unique_ptr<Object> o) {
    Object* raw = o.get();
    return {std::move(o), raw};
}

// Loaders are chosen by the requested type as well as the extension: a .png serves both Texture2D
// and Sprite, and a .glb both Model and GameObject. They keep no world of their own and use the
// one passed in.
void RegisterLoaders() {
    const std::vector<std::string> images = {".png", ".jpg", ".jpeg"};
    Resources::RegisterLoader(
        typeid(Texture2D), images, [](World&, const std::string& full, const std::string& res) {
            // Decoded at first use: a scene's hidden screens cost only this read until shown.
            std::string bytes;
            auto t = std::make_unique<Texture2D>(2, 2, TextureFormat::RGBA32, true);
            t->name(res);
            // The read comes first, so bytes are moved into the texture only when they were really
            // loaded.
            if (!ReadFile(full, bytes) || !t->LoadImageOnFirstUse(std::move(bytes))) {
                Log::Error("Texture '{}' ({}): not a readable PNG or JPEG; showing magenta", res,
                           full);
                // Replaces the texture instead of returning nothing, so whoever asked for the
                // image, the sprite loader included, still gets an object to draw.
                t = Texture2D::Solid(4, Color::magenta(), res);
                t->markPlaceholder();
            }
            t->name(res);
            return Own(std::move(t));
        });
    Resources::RegisterLoader(
        typeid(Sprite), images, [](World& w, const std::string& full, const std::string& res) {
            // Goes through Resources under the same path, which leads to the texture loader. The
            // texture is needed first because the sprite's rectangle spans its full width and
            // height.
            Texture2D* t = w.resources().Load<Texture2D>(res);
            if (!t) {
                return LoadedAsset{};
            }
            const SpriteSettings settings = ReadSpriteSettings(full, res);
            auto s = Sprite::Create(
                t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                settings.pivot, settings.pixelsPerUnit);
            s->border(settings.border);
            s->name(res);
            return Own(std::move(s));
        });
    Resources::RegisterLoader(typeid(Shader), {".shader", ".glsl"},
                              [](World&, const std::string& full, const std::string& res) {
                                  std::string text;
                                  // A failed read leaves text empty, and FromSource is still
                                  // called with it.
                                  ReadFile(full, text);
                                  return Own(Shader::FromSource(res, text, full));
                              });
    Resources::RegisterLoader(typeid(Material), {".mat", ".mat.json"},
                              [](World& w, const std::string& full, const std::string& res) {
                                  return Own(LoadMaterialFile(w, full, res));
                              });
    Resources::RegisterLoader(typeid(Model), {".gltf", ".glb"},
                              [](World& w, const std::string& full, const std::string& res) {
                                  return Own(Model::Load(w, full, res));
                              });
    Resources::RegisterLoader(typeid(GameObject), {".gltf", ".glb"},
                              [](World& w, const std::string&, const std::string& res) {
                                  // The root comes from the loaded Model, so no ownership is
                                  // passed: the first member stays null and only the pointer is
                                  // filled in. When the model does not load, both are null.
                                  Model* m = w.resources().Load<Model>(res);
                                  return LoadedAsset{nullptr, m ? m->root() : nullptr};
                              });
}

}  // namespace

// Works once per process; later calls return at once, whichever world is current. The fields name
// data members, not setters, so a check added to a setter would not cover values read from a scene
// file.
void RegisterRenderTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    RegisterEnum<LightType>({{"Spot", LightType::Spot},
                             {"Directional", LightType::Directional},
                             {"Point", LightType::Point}});
    // "Color" is a second spelling of SolidColor, so scene files may use either.
    RegisterEnum<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                    {"SolidColor", CameraClearFlags::SolidColor},
                                    {"Color", CameraClearFlags::SolidColor},
                                    {"Depth", CameraClearFlags::Depth},
                                    {"Nothing", CameraClearFlags::Nothing}});
    RegisterEnum<FogMode>({{"Linear", FogMode::Linear},
                           {"Exponential", FogMode::Exponential},
                           {"ExponentialSquared", FogMode::ExponentialSquared}});

    // Both names lead to the same member, so a file needs only one of them. The mesh renderer's
    // two material names work alike.
    Register<MeshFilter>("MeshFilter")
        .Field("mesh", &MeshFilter::mesh_)
        .Field("sharedMesh", &MeshFilter::mesh_);
    Register<MeshRenderer>("MeshRenderer")
        .Field("materials", &MeshRenderer::materials_)
        .Field("sharedMaterials", &MeshRenderer::materials_);
    Register<MeshCombiner>("MeshCombiner").Field("exclude", &MeshCombiner::exclude);
    Register<Light>("Light")
        .Field("lightType", &Light::type_)  // "type" names the component in scene files
        .Field("color", &Light::color_)
        .Field("intensity", &Light::intensity_)
        .Field("range", &Light::range_)
        .Field("spotAngle", &Light::spotAngle_)
        .Field("cullingMask", &Light::cullingMask_);
    Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fov_)
        .Field("nearClipPlane", &Camera::near_)
        .Field("farClipPlane", &Camera::far_)
        .Field("depth", &Camera::depth_)
        .Field("rect", &Camera::rect_)
        .Field("clearFlags", &Camera::clearFlags_)
        .Field("backgroundColor", &Camera::background_)
        .Field("cullingMask", &Camera::cullingMask_)
        .Field("orthographic", &Camera::orthographic_)
        .Field("orthographicSize", &Camera::orthoSize_);
    Register<Skybox>("Skybox").Field("material", &Skybox::material_);
    // Has no fields to read; the registration alone lets scene files name it.
    Register<FlareLayer>("FlareLayer");
    Register<Bloom>("Bloom")
        .Field("threshold", &Bloom::threshold)
        .Field("intensity", &Bloom::intensity)
        .Field("blurIterations", &Bloom::blurIterations);
    Register<SunShafts>("SunShafts")
        .Field("sunTransform", &SunShafts::sunTransform)
        .Field("sunColor", &SunShafts::sunColor)
        .Field("intensity", &SunShafts::intensity)
        .Field("threshold", &SunShafts::threshold)
        .Field("blurRadius", &SunShafts::blurRadius);
    // Registered without a name, since it appears as the value of a field and not as a component.
    // Its skybox is a material reference, so the material codec applies: built-in names work, and
    // a missing material becomes the error material.
    RegisterStruct<RenderSettingsData>()
        .Field("ambientLight", &RenderSettingsData::ambientLight)
        .Field("fog", &RenderSettingsData::fog)
        .Field("fogMode", &RenderSettingsData::fogMode)
        .Field("fogColor", &RenderSettingsData::fogColor)
        .Field("fogDensity", &RenderSettingsData::fogDensity)
        .Field("fogStartDistance", &RenderSettingsData::fogStartDistance)
        .Field("fogEndDistance", &RenderSettingsData::fogEndDistance)
        .Field("skybox", &RenderSettingsData::skybox);
    // Scene files call this component "RenderSettings", unlike its class, and nest the values
    // above under "settings".
    Register<SceneRenderSettings>("RenderSettings")
        .Field("settings", &SceneRenderSettings::settings);
    RegisterLoaders();
}

}  // namespace engine

/*
 * Turns one JSON material file into a Material owned by the caller. The text is parsed first, then
 * the shader is chosen, since a Material is constructed from one, and then the queue and the
 * property sections are copied in. One context object goes to the field readers, and its field
 * name is kept up to date so that a message points at the right entry. Problems are logged and the
 * value is replaced or skipped, so a Material still comes back.
 */
#include "engine/render/MaterialFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

class MaterialContext final : public LoadContext {
public:
    MaterialContext(World& w, std::string label) : world_(w), label_(std::move(label)) {}
    GameObject* FindByPath(std::string_view) override { return nullptr; }
    Object* LoadAsset(std::type_index type, std::string_view path) override {
        return world_.resources().Load(type, path);
    }
    void Error(std::string_view message) override {
        Log::Error("Material '{}': {}: {}", label_, field, message);
    }
    // The entry being read, which Error puts into its message. It has to be set before a reader is
    // called, or a problem is logged under the previous entry's name.
    std::string field = "-";

private:
    World& world_;
    std::string label_;
};

// Loads only what has a file: a missing one is reported once, by the material, not also by
// Resources. (A bad file is reported by its loader, which hands back a magenta stand-in.)
template <typename T>
T* LoadIfPresent(World& w, const std::string& path) {
    if (w.resources().Locate(typeid(T), path).empty()) {
        return nullptr;
    }
    return w.resources().Load<T>(path);
}

// Built-in textures are tried first, so a built-in name wins over a resource file with the same
// path.
Texture* FindTexture(World& w, const std::string& path, MaterialContext& ctx) {
    BuiltinAssets& b = BuiltinAssets::Of(w);
    if (Texture2D* t = b.texture(path)) {
        return t;
    }
    if (Texture2D* t = LoadIfPresent<Texture2D>(w, path)) {
        return t;
    }
    ctx.Error("missing texture '" + path + "' (shown magenta)");
    return b.placeholderTexture();
}

}  // namespace

std::unique_ptr<Material> LoadMaterialFile(World& world, const std::string& fullPath,
                                           const std::string& label) {
    BuiltinAssets& b = BuiltinAssets::Of(world);
    auto error = [&](std::string_view why) {
        Log::Error("Material '{}' ({}): {}; drawn magenta", label, fullPath, why);
        auto m = std::make_unique<Material>(b.errorShader());
        m->color(Color::magenta());
        m->name(label);
        return m;
    };
    std::ifstream in(fullPath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    Json doc = Json::parse(ss.str(), nullptr, false);
    // Parsing runs with exceptions off, so malformed text, an empty file included, gives a
    // discarded value to test for here. A file that failed to open shows up in the stream state.
    if (!in || doc.is_discarded() || !doc.is_object()) {
        return error("not a JSON object");
    }
    MaterialContext ctx(world, label);
    Shader* shader = nullptr;
    // An absent or non-string "shader" falls back quietly to the lit shader, while a name that
    // cannot be found is logged and gets the error shader.
    if (doc.contains("shader") && doc["shader"].is_string()) {
        std::string name = doc["shader"].get<std::string>();
        shader = b.shader(name);
        if (!shader) {
            shader = LoadIfPresent<Shader>(world, name);
        }
        if (!shader) {
            ctx.field = "shader";
            ctx.Error("missing shader '" + name + "' (drawn magenta)");
            shader = b.errorShader();
        }
    } else {
        shader = b.shader("Lanerunner/Lit");
    }
    auto m = std::make_unique<Material>(shader);
    m->name(label);
    if (doc.contains("renderQueue")) {
        // -1 is the value that stands for the shader's own queue.
        int q = -1;
        ctx.field = "renderQueue";
        FieldCodec<int>::Read(doc["renderQueue"], q, ctx);
        m->renderQueue(q);
    }
    // Runs fn on each entry of a section, naming the entry first: "_Color" under "colors" is
    // reported as "colors._Color". An absent section is fine; one that is not an object is logged
    // and skipped.
    auto each = [&](const char* section, auto fn) {
        if (!doc.contains(section)) {
            return;
        }
        if (!doc[section].is_object()) {
            ctx.field = section;
            ctx.Error("expected an object of properties");
            return;
        }
        for (auto it = doc[section].begin(); it != doc[section].end(); ++it) {
            ctx.field = std::string(section) + "." + it.key();
            fn(it.key(), it.value());
        }
    };
    each("colors", [&](const std::string& k, const Json& v) {
        // The outcome of Read is not looked at: the property is set either way, with white as the
        // starting value.
        Color c = Color::white();
        FieldCodec<Color>::Read(v, c, ctx);
        m->SetColor(k, c);
    });
    each("floats", [&](const std::string& k, const Json& v) {
        float f = 0;
        FieldCodec<float>::Read(v, f, ctx);
        m->SetFloat(k, f);
    });
    each("vectors", [&](const std::string& k, const Json& v) {
        Vector4 q;
        FieldCodec<Vector4>::Read(v, q, ctx);
        m->SetVector(k, q);
    });
    each("textures", [&](const std::string& k, const Json& v) {
        std::string path;
        // A plain string leaves scale and offset as the material has them. In the object form v is
        // const, and a const Json may only be indexed by a key it holds, so contains comes first.
        if (v.is_string()) {
            path = v.get<std::string>();
        } else if (v.is_object() && v.contains("path") && v["path"].is_string()) {
            path = v["path"].get<std::string>();
            Vector2 s = Vector2::one();
            Vector2 o;
            if (v.contains("scale")) {
                FieldCodec<Vector2>::Read(v["scale"], s, ctx);
            }
            if (v.contains("offset")) {
                FieldCodec<Vector2>::Read(v["offset"], o, ctx);
            }
            m->SetTextureScale(k, s);
            m->SetTextureOffset(k, o);
        } else {
            ctx.Error("expected a texture path or {\"path\", \"scale\", \"offset\"}");
            // Leaves the property unset, unlike a missing texture, which is set to the
            // placeholder.
            return;
        }
        m->SetTexture(k, FindTexture(world, path, ctx));
    });
    return m;
}

}  // namespace engine

/*
 * Holds a shader and a table of named values that take precedence over the shader's defaults.
 * Setters go through Slot, which creates a missing entry and raises the version; getters go
 * through Find and leave the table as it is.
 */
#include "engine/render/Material.h"

namespace engine {

// A null shader is accepted and leaves the name unset here.
Material::Material(Shader* shader) : shader_(shader) {
    if (shader) {
        name(shader->name());
    }
}

Material::Material(const Material& other)
    : Object(other), shader_(other.shader_), values_(other.values_), queue_(other.queue_) {}

void Material::shader(Shader* s) {
    shader_ = s;
    ++version_;
}

// The version rises on every call, even when the value written afterwards equals the old one.
Material::Value& Material::Slot(std::string_view name) {
    ++version_;
    auto it = values_.find(name);
    if (it == values_.end()) {
        it = values_.emplace(std::string(name), Value{}).first;
    }
    return it->second;
}

const Material::Value* Material::Find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void Material::SetColor(std::string_view name, Color c) {
    Slot(name).v = {c.r, c.g, c.b, c.a};
}

Color Material::GetColor(std::string_view name) const {
    Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(std::string_view name, Vector4 v) {
    Slot(name).v = v;
}

// The material's own value comes first, then the shader's default, then zeros; GetColor and
// GetFloat inherit this order.
Vector4 Material::GetVector(std::string_view name) const {
    if (const Value* v = Find(name)) {
        return v->v;
    }
    if (Shader* s = shader_.get()) {
        if (const ShaderProperty* p = s->FindProperty(name)) {
            return p->defaultValue;
        }
    }
    return {0, 0, 0, 0};
}

// Fills all four components, so GetVector returns f in each and GetFloat can read x.
void Material::SetFloat(std::string_view name, float f) {
    Slot(name).v = {f, f, f, f};
}

float Material::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}

void Material::SetTexture(std::string_view name, Texture* t) {
    Value& v = Slot(name);
    v.texture = t;
    v.isTexture = true;
}

Texture* Material::GetTexture(std::string_view name) const {
    const Value* v = Find(name);
    return v ? v->texture.get() : nullptr;
}

// Scale sits in x and y of `st` and offset in z and w, so setting one keeps the other. Either may
// be set before the texture, whose entry then holds none yet.
void Material::SetTextureScale(std::string_view name, Vector2 s) {
    Value& v = Slot(name);
    v.st.x = s.x;
    v.st.y = s.y;
    v.isTexture = true;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Value* v = Find(name);
    return v ? Vector2{v->st.x, v->st.y} : Vector2::one();
}

void Material::SetTextureOffset(std::string_view name, Vector2 o) {
    Value& v = Slot(name);
    v.st.z = o.x;
    v.st.w = o.y;
    v.isTexture = true;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Value* v = Find(name);
    return v ? Vector2{v->st.z, v->st.w} : Vector2::zero();
}

// Asks the shader and not the table, so a value stored under a name the shader lacks still gives
// false.
bool Material::HasProperty(std::string_view name) const {
    Shader* s = shader_.get();
    return s && s->HasProperty(name);
}

// A negative queue_ means no override, so 0 is a valid one; without a shader the geometry queue is
// used.
int Material::renderQueue() const {
    if (queue_ >= 0) {
        return queue_;
    }
    Shader* s = shader_.get();
    return s ? s->renderQueue() : render_queue::kGeometry;
}

}  // namespace engine

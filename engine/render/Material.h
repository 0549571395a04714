// Material: a shader with named property values (colours, floats, vectors, textures with
// scale and offset). Renderers share materials; MeshRenderer::material() makes a copy.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public Object {
public:
    explicit Material(Shader* shader);
    /// A new material with the same shader and values.
    Material(const Material& other);

    Shader* shader() const { return shader_.get(); }
    void shader(Shader* s);

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void color(Color c) { SetColor("_Color", c); }
    /// "_MainTex" and its scale and offset.
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void mainTexture(Texture* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void mainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void mainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }

    void SetColor(std::string_view name, Color c);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 v);
    Vector4 GetVector(std::string_view name) const;
    void SetFloat(std::string_view name, float f);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int i) { SetFloat(name, static_cast<float>(i)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetTexture(std::string_view name, Texture* t);
    Texture* GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 s);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 o);
    Vector2 GetTextureOffset(std::string_view name) const;

    /// Whether the shader declares the property (set values alone do not count).
    bool HasProperty(std::string_view name) const;

    /// The shader's queue unless set; -1 resets to the shader's.
    int renderQueue() const;
    void renderQueue(int q) { queue_ = q; }

    /// Grows with every change (the renderer re-binds values when it moved).
    std::uint64_t version() const { return version_; }

    struct Value {
        Vector4 v;  ///< colour, vector or float (x)
        Ref<Texture> texture;
        Vector4 st{1, 1, 0, 0};  ///< texture scale (xy) and offset (zw)
        bool isTexture = false;
    };
    /// Set values by property name (the renderer falls back to the shader's defaults).
    const Value* Find(std::string_view name) const;

private:
    Value& Slot(std::string_view name);

    Ref<Shader> shader_;
    std::map<std::string, Value, std::less<>> values_;
    int queue_ = -1;
    std::uint64_t version_ = 1;
};

}  // namespace engine

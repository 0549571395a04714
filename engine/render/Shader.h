// Shader: a GLSL program with its render state and the material properties it declares.
// Source text: "// @vertex" and "// @fragment" start the two stages; "// @queue N",
// "// @blend alpha|add|off", "// @zwrite off", "// @ztest off", "// @cull back|front|off" set
// the state; "// @fastest <shader>" names a cheaper shader drawn instead at the lowest quality
// level; "uniform <type> _Name; // default ..." declares a property. The engine's common
// uniforms, attributes and helpers (lr_*) are put in front of each stage.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector4.h"

namespace engine {

enum class BlendMode { Off, Alpha, Additive };
enum class CullMode { Back, Front, Off };

struct ShaderRenderState {
    BlendMode blend = BlendMode::Off;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
    int queue = 2000;
};

enum class ShaderPropertyType { Float, Int, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;        ///< floats use x; colours default to white
    std::string defaultTexture;  ///< "white", "black" or "grey" for samplers
};

/// The uniforms the renderer sets for every shader (declared in the common prelude).
enum class EngineUniform {
    View,
    Proj,
    ViewProj,
    CameraPos,
    Time,
    Ambient,
    DirLightDir,
    DirLightColor,
    LightCount,
    LightPos,
    LightColor,
    LightSpot,
    FogColor,
    FogParams,
    ScreenParams,
    Count
};

namespace render_queue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace render_queue

class Shader final : public Object {
public:
    /// Parses a shader; a malformed text gives a shader that draws as the error shader.
    /// `origin` (the file or built-in name) is what log lines name.
    static std::unique_ptr<Shader> FromSource(std::string name, std::string_view text,
                                              std::string origin);
    ~Shader() override;

    /// A built-in shader by name ("Lanerunner/Lit", "Standard", "Unlit/Color", ...) or a
    /// shader resource by path; null (with a log line) when neither exists.
    static Shader* Find(std::string_view name);

    const ShaderRenderState& state() const { return state_; }
    int renderQueue() const { return state_.queue; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }
    const std::string& origin() const { return origin_; }

    /// False when the text was malformed or the program failed to compile or link.
    bool isSupported();
    /// The cheaper shader drawn in this one's place at the lowest quality level ("// @fastest
    /// <name>"), or null (none named, or the named one cannot be found).
    Shader* fastestVariant();

    /// The linked program (compiled on first use); 0 on failure, logged once.
    unsigned int program();
    /// Uniform location by name (cached), -1 when the program has none.
    int Location(std::string_view uniform);
    int Location(EngineUniform u) const { return engineLocs_[static_cast<int>(u)]; }
    /// Location of properties()[i] and of its "<name>_ST" scale/offset (textures); -1 if unused.
    int PropertyLocation(size_t i) const { return i < propLocs_.size() ? propLocs_[i] : -1; }
    int PropertyStLocation(size_t i) const { return i < stLocs_.size() ? stLocs_[i] : -1; }
    /// The texture unit the sampler uniform of a property uses.
    int TextureUnit(std::string_view property) const;
    /// The texture unit of properties()[i] (-1 for a property that is not a texture).
    int PropertyTextureUnit(size_t i) const { return i < propUnits_.size() ? propUnits_[i] : -1; }

    /// The program made for draws with `lights` point and spot lights (0..8) and fog mode
    /// `fog` (0 off, 1 linear, 2 exponential, 3 exponential squared): the same shader with
    /// both fixed at compile time (LR_LIGHTS, LR_FOG), made on first use and owned by this one.
    /// This shader itself when its code uses neither lights nor fog.
    Shader* Variant(int lights, int fog);

    /// The text put in front of each stage: version line, precision, `defines`, common lr_*
    /// code.
    static std::string StagePrelude(bool vertex, bool gles, std::string_view defines = {});

private:
    /// A string key that also finds by string_view (no temporary string per lookup).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Shader() = default;
    void Compile();
    /// Compiles and links the two full stage texts; 0 (logged) on failure.
    unsigned int Link(const std::string& vertex, const std::string& fragment, bool retrievable);

    std::string origin_;
    std::string vertexSrc_;
    std::string fragmentSrc_;
    ShaderRenderState state_;
    std::vector<ShaderProperty> properties_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> samplerUnits_;
    std::vector<int> propUnits_;
    std::string defines_;  ///< a variant's fixed light count and fog mode
    bool usesLights_ = false;
    bool usesFog_ = false;
    std::vector<std::unique_ptr<Shader>> variants_;
    std::string fastestName_;
    Ref<Shader> fastest_;
    bool fastestResolved_ = false;
    bool malformed_ = false;
    bool compiled_ = false;
    unsigned int program_ = 0;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
    int engineLocs_[static_cast<int>(EngineUniform::Count)] = {};
    std::vector<int> propLocs_;
    std::vector<int> stLocs_;
};

}  // namespace engine

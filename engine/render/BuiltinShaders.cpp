// The built-in shaders' GLSL and the common prelude. Written in the subset that compiles both
// as GLSL 3.30 core and as GLSL ES 3.00.
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/BuiltinAssets.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// Both stages get this text, so it may not touch the vertex inputs or the fragment output. A
// light's w in lr_LightPos is its range, and strength is (1 - d²/r²)²: at distance 5 of range 10
// that is 0.75² = 0.5625. A cosine never goes below -1, so a lr_LightSpot w under -1.5 marks a
// light without a cone; an outer cosine of 0.5 reaches full strength at 0.6. LR_LIGHTS may not
// exceed 8, the size of the arrays. Linear fog from 10 to 50 keeps (50 - 20) / 40 = 0.75 of the
// colour at distance 20.
constexpr std::string_view kCommon = R"(
uniform mat4 lr_View;
uniform mat4 lr_Proj;
uniform mat4 lr_ViewProj;
uniform vec4 lr_CameraPos;
uniform vec4 lr_Time;
uniform vec4 lr_ScreenParams;
uniform vec3 lr_Ambient;
uniform vec3 lr_DirLightDir;
uniform vec3 lr_DirLightColor;
uniform int lr_LightCount;
uniform vec4 lr_LightPos[8];
uniform vec4 lr_LightColor[8];
uniform vec4 lr_LightSpot[8];
uniform vec4 lr_FogColor;
uniform vec4 lr_FogParams;

// A program made for a draw gets LR_LIGHTS (the number of point and spot lights, 0..8) and
// LR_FOG (0 off, 1 linear, 2 exponential, 3 exponential squared) defined: loops and branches
// then have constant bounds and fold away, and a software rasteriser does not run masked code
// for lights and fog modes that are not there. Without them (the default program) both follow
// the uniforms.
#ifdef LR_LIGHTS
#define LR_LIGHT_SLOTS LR_LIGHTS
#else
#define LR_LIGHT_SLOTS 8
#endif

vec3 lr_Light(vec3 worldPos, vec3 n, vec3 albedo, vec3 specColor, float shininess) {
    vec3 v = normalize(lr_CameraPos.xyz - worldPos);
    vec3 result = lr_Ambient * albedo;
    vec3 l = -lr_DirLightDir;
    float nl = max(dot(n, l), 0.0);
    float specular = nl > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), shininess) : 0.0;
    result += lr_DirLightColor * (albedo * nl + specColor * specular);
    for (int i = 0; i < LR_LIGHT_SLOTS; ++i) {
#ifndef LR_LIGHTS
        if (i >= lr_LightCount) {
            break;
        }
#endif
        vec3 d = lr_LightPos[i].xyz - worldPos;
        float dist2 = dot(d, d);
        float range = lr_LightPos[i].w;
        float atten = clamp(1.0 - dist2 / (range * range), 0.0, 1.0);
        atten *= atten;
        l = d * inversesqrt(max(dist2, 1e-6));
        float cosOuter = lr_LightSpot[i].w;
        if (cosOuter > -1.5) {
            float c = dot(-l, lr_LightSpot[i].xyz);
            atten *= smoothstep(cosOuter, mix(cosOuter, 1.0, 0.2), c);
        }
        nl = max(dot(n, l), 0.0);
        specular = nl > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), shininess) : 0.0;
        result += lr_LightColor[i].rgb * atten * (albedo * nl + specColor * specular);
    }
    return result;
}

// Diffuse light only (no highlights), for lighting per vertex.
vec3 lr_Diffuse(vec3 worldPos, vec3 n) {
    vec3 result = lr_Ambient + lr_DirLightColor * max(dot(n, -lr_DirLightDir), 0.0);
    for (int i = 0; i < LR_LIGHT_SLOTS; ++i) {
#ifndef LR_LIGHTS
        if (i >= lr_LightCount) {
            break;
        }
#endif
        vec3 d = lr_LightPos[i].xyz - worldPos;
        float dist2 = dot(d, d);
        float range = lr_LightPos[i].w;
        float atten = clamp(1.0 - dist2 / (range * range), 0.0, 1.0);
        result += lr_LightColor[i].rgb * atten * atten *
                  max(dot(n, d * inversesqrt(max(dist2, 1e-6))), 0.0);
    }
    return result;
}

// How much of a surface's own colour survives the fog (1: no fog).
float lr_FogFactor(vec3 worldPos) {
#if defined(LR_FOG) && LR_FOG == 0
    return 1.0;
#else
#ifndef LR_FOG
    if (lr_FogParams.x < 0.5) {
        return 1.0;
    }
#endif
    float dist = length(worldPos - lr_CameraPos.xyz);
    float linear = clamp((lr_FogParams.w - dist) / max(lr_FogParams.w - lr_FogParams.z, 1e-4),
                         0.0, 1.0);
    float e = lr_FogParams.y * dist;
#if !defined(LR_FOG)
    return lr_FogParams.x < 1.5 ? linear : (lr_FogParams.x < 2.5 ? exp(-e) : exp(-e * e));
#elif LR_FOG == 1
    return linear;
#elif LR_FOG == 2
    return exp(-e);
#else
    return exp(-e * e);
#endif
#endif
}

vec3 lr_ApplyFog(vec3 color, vec3 worldPos) {
#if defined(LR_FOG) && LR_FOG == 0
    return color;
#else
    return mix(lr_FogColor.rgb, color, lr_FogFactor(worldPos));
#endif
}
)";

// The inverse transpose keeps normals perpendicular under uneven scale, and the fragment stage
// normalises again because interpolation shortens them. _Color and _DiffuseColor both multiply the
// albedo, so a material can set either and leave the other white. Shininess is held at 1 or more
// because pow(0, 0) is undefined. Emission is added before the fog, so glowing surfaces fade with
// distance too.
constexpr std::string_view kLit = R"(// @fastest Lanerunner/LitSimple
// @vertex
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
uniform vec4 _MainTex_ST;
void main() {
    vec4 wp = lr_Model * vec4(lr_Position, 1.0);
    v_WorldPos = wp.xyz;
    v_Normal = transpose(inverse(mat3(lr_Model))) * lr_Normal;
    v_UV = lr_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = lr_Color;
    gl_Position = lr_ViewProj * wp;
}
// @fragment
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color; // default 1,1,1,1
uniform vec4 _DiffuseColor; // default 1,1,1,1
uniform sampler2D _MainTex; // default white
uniform vec4 _SpecColor; // default 0,0,0,1
uniform float _Shininess; // default 32
uniform vec4 _EmissionColor; // default 0,0,0,1
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * _DiffuseColor * v_Color;
    vec3 c = lr_Light(v_WorldPos, normalize(v_Normal), albedo.rgb, _SpecColor.rgb,
                      max(_Shininess, 1.0)) + _EmissionColor.rgb;
    lr_FragColor = vec4(lr_ApplyFog(c, v_WorldPos), albedo.a);
}
)";

// The lit shader of the lowest quality level: light and fog worked out per vertex, no
// highlights; a fragment costs one texture read and a few multiplies.
constexpr std::string_view kLitSimple = R"(// @vertex
out vec3 v_Light;
out float v_Fog;
out vec2 v_UV;
out vec4 v_Color;
uniform vec4 _MainTex_ST;
void main() {
    vec4 wp = lr_Model * vec4(lr_Position, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(lr_Model))) * lr_Normal);
    v_Light = lr_Diffuse(wp.xyz, n);
    v_Fog = lr_FogFactor(wp.xyz);
    v_UV = lr_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = lr_Color;
    gl_Position = lr_ViewProj * wp;
}
// @fragment
in vec3 v_Light;
in float v_Fog;
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color; // default 1,1,1,1
uniform vec4 _DiffuseColor; // default 1,1,1,1
uniform sampler2D _MainTex; // default white
uniform vec4 _EmissionColor; // default 0,0,0,1
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * _DiffuseColor * v_Color;
    vec3 c = albedo.rgb * v_Light + _EmissionColor.rgb;
    lr_FragColor = vec4(mix(lr_FogColor.rgb, c, v_Fog), albedo.a);
}
)";

// Shared by the unlit and the vertex colour programs, so its outputs must keep matching the inputs
// of both fragment texts in name and type.
constexpr std::string_view kUnlitVertex = R"(// @vertex
out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;
uniform vec4 _MainTex_ST;
void main() {
    vec4 wp = lr_Model * vec4(lr_Position, 1.0);
    v_WorldPos = wp.xyz;
    v_UV = lr_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = lr_Color;
    gl_Position = lr_ViewProj * wp;
}
)";

// Mesh colours have no effect here: only the texture and _Color count. Alpha is passed on
// untouched by fog, which the transparent variant needs for its blending.
constexpr std::string_view kUnlitFragment = R"(// @fragment
in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color; // default 1,1,1,1
uniform sampler2D _MainTex; // default white
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color;
    lr_FragColor = vec4(lr_ApplyFog(c.rgb, v_WorldPos), c.a);
}
)";

// Takes the surface colour from the mesh instead of a texture, so a mesh without useful vertex
// colours gets nothing from _MainTex.
constexpr std::string_view kVertexColorFragment = R"(// @fragment
in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color; // default 1,1,1,1
void main() {
    vec4 c = v_Color * _Color;
    lr_FragColor = vec4(lr_ApplyFog(c.rgb, v_WorldPos), c.a);
}
)";

// Depth writes are off so that the clear parts of a sprite don't hide what is drawn behind it
// later, and culling is off so that one flipped by a negative scale still shows. The tint is
// multiplied per vertex, which gives the same result as per fragment because _Color is constant
// over the mesh. No fog is applied.
constexpr std::string_view kSprite = R"(// @queue 3000
// @blend alpha
// @zwrite off
// @cull off
// @vertex
out vec2 v_UV;
out vec4 v_Color;
uniform vec4 _MainTex_ST;
uniform vec4 _Color; // default 1,1,1,1
void main() {
    v_UV = lr_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = lr_Color * _Color;
    gl_Position = lr_ViewProj * (lr_Model * vec4(lr_Position, 1.0));
}
// @fragment
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex; // default white
void main() {
    lr_FragColor = texture(_MainTex, v_UV) * v_Color;
}
)";

// Looks up the reflection by screen position, not by the mesh's UV. The clip position is passed on
// whole and divided by w per fragment, since dividing per vertex would bend the image under
// perspective interpolation. For example x = 1 with w = 4 gives 0.25 * 0.5 + 0.5 = 0.625. Alpha is
// fixed at 1, whatever the textures hold.
constexpr std::string_view kMirror = R"(// @vertex
out vec4 v_ProjPos;
out vec2 v_UV;
out vec3 v_WorldPos;
uniform vec4 _MainTex_ST;
void main() {
    vec4 wp = lr_Model * vec4(lr_Position, 1.0);
    v_WorldPos = wp.xyz;
    gl_Position = lr_ViewProj * wp;
    v_ProjPos = gl_Position;
    v_UV = lr_UV * _MainTex_ST.xy + _MainTex_ST.zw;
}
// @fragment
in vec4 v_ProjPos;
in vec2 v_UV;
in vec3 v_WorldPos;
uniform sampler2D _ReflectionTex; // default black
uniform sampler2D _MainTex; // default white
uniform vec4 _Color; // default 1,1,1,1
void main() {
    vec2 p = v_ProjPos.xy / v_ProjPos.w * 0.5 + 0.5;
    vec4 c = texture(_ReflectionTex, p) * texture(_MainTex, v_UV) * _Color;
    lr_FragColor = vec4(lr_ApplyFog(c.rgb, v_WorldPos), 1.0);
}
)";

// The mesh position serves as the view direction, so the mesh must surround the origin.
// mat3(lr_View) drops the camera's translation, which keeps the sky centred on it, and xyww makes
// z equal w, so depth is exactly 1, the far plane. At d.y = 0 both halves give the pure horizon
// colour, so no seam shows. With _SunSize 0.03 the disc fades in between cosines 0.97 and 0.985,
// about 14 to 10 degrees from the sun. A black directional light removes disc and glow.
constexpr std::string_view kSkybox = R"(// @queue 1000
// @zwrite off
// @cull off
// @vertex
out vec3 v_Dir;
void main() {
    v_Dir = lr_Position;
    vec4 p = lr_Proj * vec4(mat3(lr_View) * lr_Position, 1.0);
    gl_Position = p.xyww;
}
// @fragment
in vec3 v_Dir;
uniform vec4 _SkyColor; // default 0.25,0.45,0.8,1
uniform vec4 _HorizonColor; // default 0.75,0.82,0.9,1
uniform vec4 _GroundColor; // default 0.35,0.33,0.3,1
uniform float _Exponent; // default 0.6
uniform vec4 _SunColor; // default 1,0.95,0.8,1
uniform float _SunSize; // default 0.03
void main() {
    vec3 d = normalize(v_Dir);
    // One power for sky and ground alike (a rasteriser evaluates both sides of a choice), and
    // the sun's glow to the 64th by squaring.
    bool up = d.y >= 0.0;
    float t = pow(abs(d.y), up ? _Exponent : 0.3);
    vec3 c = mix(_HorizonColor.rgb, up ? _SkyColor.rgb : _GroundColor.rgb, t);
    float sun = dot(d, -lr_DirLightDir);
    float disc = smoothstep(1.0 - _SunSize, 1.0 - _SunSize * 0.5, sun);
    float glow = max(sun, 0.0);
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow;
    c += _SunColor.rgb * (disc + glow * 0.3) * step(0.001, dot(lr_DirLightColor, vec3(1.0)));
    lr_FragColor = vec4(c, 1.0);
}
)";

// Reads no material property or texture, only the matrices, so it can stand in for a material
// whose own values are unusable.
constexpr std::string_view kError = R"(// @vertex
void main() {
    gl_Position = lr_ViewProj * (lr_Model * vec4(lr_Position, 1.0));
}
// @fragment
void main() {
    lr_FragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

// Full-screen passes: the mesh is one triangle already in clip space.
constexpr std::string_view kPostVertex = R"(// @ztest off
// @zwrite off
// @cull off
// @vertex
out vec2 v_UV;
void main() {
    v_UV = lr_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(lr_Position.xy, 0.0, 1.0);
}
)";

// Copies colour and alpha unchanged; kPostVertex maps clip -1..1 to UV 0..1.
constexpr std::string_view kBlit = R"(// @fragment
in vec2 v_UV;
uniform sampler2D _MainTex; // default white
void main() {
    lr_FragColor = texture(_MainTex, v_UV);
}
)";

// Brightness is the largest channel, and the whole colour is scaled by the part above the
// threshold, which keeps its hue. With threshold 0.8, (1, 0.5, 0) becomes (0.2, 0.1, 0). The 1e-4
// avoids dividing by zero on black.
constexpr std::string_view kBright = R"(// @fragment
in vec2 v_UV;
uniform sampler2D _MainTex; // default black
uniform float _Threshold; // default 0.8
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb;
    float l = max(max(c.r, c.g), c.b);
    lr_FragColor = vec4(c * (max(l - _Threshold, 0.0) / max(l, 1e-4)), 1.0);
}
)";

constexpr std::string_view kBlur = R"(// @fragment
in vec2 v_UV;
uniform sampler2D _MainTex; // default black
uniform vec4 _Step; // default 0,0,0,0
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb * 0.227;
    c += texture(_MainTex, v_UV + _Step.xy * 1.385).rgb * 0.316;
    c += texture(_MainTex, v_UV - _Step.xy * 1.385).rgb * 0.316;
    c += texture(_MainTex, v_UV + _Step.xy * 3.231).rgb * 0.070;
    c += texture(_MainTex, v_UV - _Step.xy * 3.231).rgb * 0.070;
    lr_FragColor = vec4(c, 1.0);
}
)";

// With _AddTex left at black the main image comes through unchanged; its alpha is kept in any
// case.
constexpr std::string_view kCombine = R"(// @fragment
in vec2 v_UV;
uniform sampler2D _MainTex; // default black
uniform sampler2D _AddTex; // default black
uniform vec4 _Tint; // default 1,1,1,1
uniform float _Intensity; // default 1
void main() {
    vec4 c = texture(_MainTex, v_UV);
    lr_FragColor = vec4(c.rgb + texture(_AddTex, v_UV).rgb * _Tint.rgb * _Intensity, c.a);
}
)";

constexpr std::string_view kShaftMask = R"(// @fragment
in vec2 v_UV;
uniform sampler2D _MainTex; // default black
uniform sampler2D _DepthTex; // default white
uniform vec4 _SunPos; // default 0.5,0.5,0,0
uniform float _Threshold; // default 0.5
void main() {
    float sky = step(0.99999, texture(_DepthTex, v_UV).r);
    vec3 c = texture(_MainTex, v_UV).rgb;
    float l = max(max(c.r, c.g), c.b);
    vec2 d = (v_UV - _SunPos.xy) * vec2(lr_ScreenParams.x * lr_ScreenParams.w, 1.0);
    float falloff = clamp(1.0 - length(d) * 1.5, 0.0, 1.0);
    lr_FragColor = vec4(vec3(sky * max(l - _Threshold, 0.0) * falloff), 1.0);
}
)";

// Averages 12 reads on the way from the pixel to the sun. With _BlurRadius 0.6 each step covers
// 0.05 of that way, so the last read lies at 0.55. The 12 in the step, the loop and the final
// division must change together, or the reach or brightness shifts.
constexpr std::string_view kShaftRadial = R"(// @fragment
in vec2 v_UV;
uniform sampler2D _MainTex; // default black
uniform vec4 _SunPos; // default 0.5,0.5,0,0
uniform float _BlurRadius; // default 0.6
void main() {
    vec2 stepUV = (_SunPos.xy - v_UV) * (_BlurRadius / 12.0);
    vec2 uv = v_UV;
    vec3 c = vec3(0.0);
    for (int i = 0; i < 12; ++i) {
        c += texture(_MainTex, uv).rgb;
        uv += stepUV;
    }
    lr_FragColor = vec4(c / 12.0, 1.0);
}
)";

struct Entry {
    const char* name;
    // Owned text, because many entries are joined from two parts. It holds directives and both
    // stages but not the prelude.
    std::string text;
};

// Built once, on the first call, and never changed afterwards, so views into the texts stay valid
// until static destruction.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        auto cat = [](std::string_view a, std::string_view b) {
            return std::string(a) + std::string(b);
        };
        std::vector<Entry> e;
        e.push_back({"Lanerunner/Lit", std::string(kLit)});
        e.push_back({"Lanerunner/LitSimple", std::string(kLitSimple)});
        // Each part ends with a line break, so the "// @fragment" marker starts a line of its own
        // after joining.
        e.push_back({"Lanerunner/Unlit", cat(kUnlitVertex, kUnlitFragment)});
        // Differs from the plain unlit program only in these directives, which go ahead of the
        // first stage marker.
        e.push_back(
            {"Lanerunner/UnlitTransparent", cat("// @queue 3000\n// @blend alpha\n// @zwrite off\n",
                                                cat(kUnlitVertex, kUnlitFragment))});
        e.push_back({"Lanerunner/VertexColor", cat(kUnlitVertex, kVertexColorFragment)});
        e.push_back({"Lanerunner/Mirror", std::string(kMirror)});
        e.push_back({"Lanerunner/Sprite", std::string(kSprite)});
        e.push_back({"Lanerunner/Skybox", std::string(kSkybox)});
        e.push_back({"Hidden/Error", std::string(kError)});
        // From here on the entries share kPostVertex, and with it the directives that turn off
        // depth test, depth writes and culling.
        e.push_back({"Hidden/Blit", cat(kPostVertex, kBlit)});
        e.push_back({"Hidden/BloomBright", cat(kPostVertex, kBright)});
        e.push_back({"Hidden/Blur", cat(kPostVertex, kBlur)});
        e.push_back({"Hidden/Combine", cat(kPostVertex, kCombine)});
        e.push_back({"Hidden/SunShaftsMask", cat(kPostVertex, kShaftMask)});
        e.push_back({"Hidden/SunShaftsRadial", cat(kPostVertex, kShaftRadial)});
        return e;
    }();
    return entries;
}

}  // namespace

// The order of the pieces matters: #version has to come before everything else, and GLSL ES
// fragment shaders have no default float precision, so it is set before any float is declared.
std::string Shader::StagePrelude(bool vertex, bool gles, std::string_view defines) {
    std::string s = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                         : "#version 330 core\n";
    // Must precede kCommon, whose #if lines test LR_LIGHTS and LR_FOG. A non-empty text has to end
    // with a line break, or the next declaration would join its last line.
    s += defines;
    if (vertex) {
        // These locations are a contract with the vertex setup. A mat4 takes four of them, so
        // lr_Model fills 4 to 7 and a further input would start at 8. As an input and not a
        // uniform, the matrix can differ per instance.
        s += "layout(location = 0) in vec3 lr_Position;\n"
             "layout(location = 1) in vec3 lr_Normal;\n"
             "layout(location = 2) in vec2 lr_UV;\n"
             "layout(location = 3) in vec4 lr_Color;\n"
             "layout(location = 4) in mat4 lr_Model;\n";
    } else {
        s += "layout(location = 0) out vec4 lr_FragColor;\n";
    }
    s += kCommon;
    // Makes compile errors count lines from the shader's own text instead of from the prelude.
    s += "#line 1\n";
    return s;
}

std::vector<std::string> BuiltinAssets::ShaderNames() {
    std::vector<std::string> names;
    for (const auto& e : Entries()) {
        names.emplace_back(e.name);
    }
    return names;
}

// Matches main names exactly, so an alias such as "Standard" yields an empty view. The result
// points into the static table and needs no copy.
std::string_view BuiltinAssets::ShaderSource(std::string_view name) {
    for (const auto& e : Entries()) {
        if (name == e.name) {
            return e.text;
        }
    }
    return {};
}

}  // namespace engine

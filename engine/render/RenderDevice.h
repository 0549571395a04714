// RenderDevice: the renderer's GL side: cached pipeline state, material binding, the
// per-pass instance buffer, camera passes (culling, sorting, batching) and screen effects.
// Internal to engine/render; game code talks to Renderer and Camera.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Shader.h"
#include "engine/render/StreamBuffer.h"

namespace engine {

class World;
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Light;
class RenderTexture;
class Texture;
class BuiltinAssets;
struct RenderStats;

class RenderDevice {
public:
    explicit RenderDevice(World& world);
    ~RenderDevice();

    /// Draws `camera`; `screen` is the framebuffer drawn into when the camera has no target
    /// texture (the frame texture's, or 0: the window's own).
    void RenderCamera(Camera& camera, unsigned int screen, RenderStats& stats);
    /// Links every program the world's renderers, skies and camera effects draw with and
    /// draws each once into small targets of the scene's formats (the frame's depth and the
    /// cameras' textures'), so that the driver builds its draw-time variants now rather than
    /// in the first frame. Returns the number of programs prepared.
    int PrepareScene(int frameDepthBits);
    /// Draws every enabled camera of the world in depth order (equal depths in the order they
    /// were enabled).
    void RenderCameras(unsigned int screen, RenderStats& stats);

    /// How the passes' instance matrices reach the GPU (Copied under a threaded GL driver).
    void SetStreamUpload(StreamBuffer::Upload upload) { instances_.SetUpload(upload); }

    /// Forgets cached GL state (after someone else touched it).
    void ResetState();
    void SetBlend(BlendMode mode);
    void SetDepth(bool test, bool write);
    void SetCull(CullMode mode, bool flipped);
    /// The program drawn for `shader` on an object with `lights` lights under fog mode `fog`:
    /// the variant made for both, of the shader's cheaper one at the lowest quality level; the
    /// general program when a variant does not compile; null when nothing does.
    Shader* ProgramFor(Shader* shader, int lights, int fog);
    /// Makes the shader's program current (error shader if it fails); returns the one used.
    Shader* UseShader(Shader* shader);
    /// Sets the material's property values (or the shader's defaults) on the current program.
    void BindMaterial(Material* material, Shader& shader);
    /// Sets the engine's per-camera uniforms on the current program, once per pass.
    void BindCameraUniforms(Shader& shader);
    /// Runs a full-screen pass of `material` into `fbo` with the given viewport.
    void DrawFullscreen(Material& material, unsigned int fbo, int x, int y, int w, int h);

    /// A render texture of at least this size for the current frame's passes.
    RenderTexture* TempTexture(int w, int h, int depthBits);
    void ReleaseTemp(RenderTexture* rt);

    BuiltinAssets& builtins();
    /// A material of a built-in effect shader, kept for reuse.
    Material& EffectMaterial(std::string_view shaderName);

private:
    struct DrawItem {
        MeshRenderer* renderer;
        Mesh* mesh;
        Material* material;
        Shader* shader;
        int subMesh;
        int queue;
        bool flipped;
        /// From the eye: to the bounds' centre for blended items (drawn far to near), to the
        /// bounds' nearest point for opaque ones (drawn near to far).
        float distance;
        /// Opaque items: the distance of the nearest item of their batch, which orders the
        /// batches near to far so that early depth tests spare the shading behind them.
        float batchDistance;
        /// The pass lights that reach the object (LightSet: a count and up to 8 indices).
        std::uint64_t lights;
        Matrix4x4 model;
    };
    struct PassUniforms {
        Matrix4x4 view;
        Matrix4x4 proj;
        Matrix4x4 viewProj;
        Vector4 cameraPos;
        Vector4 screen;
        Vector3 dirDir;
        Vector3 dirColor;
    };
    /// A point or spot light of the pass in the shader's layout: position and range, colour
    /// times intensity, spot direction and cosine of the half angle (-2: a point light).
    struct PassLight {
        Vector3 position;
        float range;
        float intensity;
        int cullingMask;  ///< the layers it lights
        float data[12];
    };
    /// What a program was last given: the pass of its camera uniforms and the light set.
    struct ProgramState {
        std::uint64_t pass = 0;
        std::uint64_t lightsPass = 0;
        std::uint64_t lights = 0;
    };

    /// Per nesting level of camera passes: what a pass culls and draws, kept for reuse.
    struct PassScratch {
        std::vector<Ref<MeshRenderer>> visible;
        std::vector<DrawItem> items;
    };
    /// A string key that also finds by string_view (no temporary string per lookup).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    PassScratch& EnterPass();
    /// Items that one instanced draw can take together.
    static bool SameBatch(const DrawItem& a, const DrawItem& b);
    /// The order of batches by queue and render state alone.
    static bool BatchBefore(const DrawItem& a, const DrawItem& b);
    /// Orders the first `end` (opaque) items as batches, near to far.
    static void SortOpaque(std::vector<DrawItem>& items, size_t end);
    void CollectItems(Camera& camera, const std::vector<Ref<MeshRenderer>>& visible, Vector3 eye,
                      std::vector<DrawItem>& items);
    /// The sun and the pass's candidate point and spot lights (the strongest near the camera).
    void ChooseLights(Camera& camera, PassUniforms& u);
    /// The pass lights that reach `bounds`, the strongest first, at most the pixel light count.
    std::uint64_t LightsFor(const Bounds& bounds, int layer) const;
    /// Sets a light set on the current program (once per pass and set).
    void BindLights(Shader& shader, std::uint64_t lights);
    void DrawItems(std::vector<DrawItem>& items, size_t begin, size_t end, bool instancing,
                   RenderStats& stats);
    void DrawSkybox(Camera& camera, RenderStats& stats);
    void ApplyEffects(Camera& camera, RenderTexture& source, unsigned int targetFbo, int x, int y,
                      int w, int h, RenderStats& stats);
    void DrawMesh(Mesh& mesh, int subMesh, size_t firstInstance, int instances, RenderStats& stats);

    World& world_;
    // Cached GL state; -1 means unknown.
    int blend_ = -1;
    int depthTest_ = -1;
    int depthWrite_ = -1;
    int cull_ = -1;
    int frontFace_ = -1;
    unsigned int program_ = 0;
    Material* boundMaterial_ = nullptr;
    std::uint64_t boundVersion_ = 0;

    std::uint64_t passId_ = 0;
    PassUniforms pass_;
    std::unordered_map<unsigned int, ProgramState> programs_;
    static constexpr int kMaxPassLights = 32;
    PassLight passLights_[kMaxPassLights];
    int passLightCount_ = 0;
    int lightsPerObject_ = 0;
    std::vector<float> instanceData_;
    /// Every pass's instance matrices; instanceBase_ is the current pass's byte offset in it.
    StreamBuffer instances_{1 << 20};
    size_t instanceBase_ = 0;
    std::vector<std::unique_ptr<PassScratch>> scratch_;
    int depth_ = 0;
    std::vector<std::pair<float, Light*>> lightScratch_;
    std::vector<Ref<Camera>> cameraOrder_;
    unsigned int fullscreenVao_ = 0;
    unsigned int fullscreenVbo_ = 0;
    std::unique_ptr<Material> skyFallback_;
    /// Lets the sun-shaft mask sample a pass's depth (made once, pointed at each pass's).
    std::unique_ptr<Texture> depthView_;
    std::unordered_map<std::string, std::unique_ptr<Material>, NameHash, std::equal_to<>>
        effectMaterials_;
    struct Temp {
        std::unique_ptr<RenderTexture> rt;
        bool inUse = false;
    };
    std::vector<Temp> temps_;
};

}  // namespace engine

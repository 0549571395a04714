// Renderer: the per-world system that draws every enabled camera in depth order, then the
// overlay passes (UI, immediate mode), into a frame image that goes to the window or to a
// screenshot. Published as the world's Renderer service.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/math/Color.h"
#include "engine/render/Draw2D.h"

namespace engine {

class World;
class Window;
class Camera;
class RenderTexture;
class RenderDevice;
class ShaderCache;

/// Something drawn on top of all cameras each frame, in screen pixels.
class IOverlayPass {
public:
    virtual ~IOverlayPass() = default;
    virtual void DrawOverlay(Draw2D& draw, int screenWidth, int screenHeight) = 0;
};

struct RendererOptions {
    /// The window to present to; null renders offscreen only (screenshots, tests).
    Window* window = nullptr;
    /// Frame size without a window; 0 takes Screen's size.
    int width = 0;
    int height = 0;
    /// Where linked shader programs are kept between starts (see ShaderCache), e.g.
    /// <data dir>/shader_cache; empty keeps none.
    std::filesystem::path shaderCacheDir;
    /// Prepares every scene as soon as it is loaded (see PrepareScene), while whatever was on
    /// screen before the load (a loading overlay) still shows; the scene's first frame then
    /// compiles nothing.
    bool prepareLoadedScenes = false;
};

struct RenderStats {
    int drawCalls = 0;  ///< GL draw calls last frame (instanced batches count once)
    int objects = 0;    ///< mesh renderers drawn (summed over cameras)
    int cameras = 0;    ///< camera passes
    long long triangles = 0;
    double cpuMs = 0.0;  ///< time spent in Render() last frame
};

class Renderer final : public EngineSystem {
public:
    /// Needs a current GL context (a Window); see InstallRenderer.
    Renderer(World& world, RendererOptions options);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render() override;
    void WorldEnding() override;
    void AfterSceneLoad() override;

    /// On demand, the frame loop's Render() draws only the frames asked for with RequestFrame
    /// (a headless run keeps one frame for its screenshot and need not draw the others); off
    /// (the default), every frame is drawn. Camera::Render and RenderCamera always draw.
    void RenderOnDemand(bool on) { onDemand_ = on; }
    bool renderOnDemand() const { return onDemand_; }
    /// The next Render() draws even on demand.
    void RequestFrame() { frameRequested_ = true; }
    /// Frames drawn since the renderer started.
    long long framesRendered() const { return framesRendered_; }

    /// Draws one camera now into its target (Camera::Render uses this).
    void RenderCamera(Camera& camera);

    /// Links (or takes from the shader cache) every program the world as it stands will draw
    /// with, the overlay's included, and draws each once offscreen so that the driver builds
    /// its draw-time variants too: a loading screen calls this once the scene is loaded, and
    /// the scene's first frame then draws at full speed. Returns the programs prepared.
    int PrepareScene();
    /// The shader cache, when RendererOptions named a folder for it.
    ShaderCache* shaderCache() { return shaderCache_.get(); }

    void AddOverlay(IOverlayPass* pass);
    void RemoveOverlay(IOverlayPass* pass);

    /// Writes the last frame as a PNG; false (logged) if it cannot.
    bool Screenshot(const std::string& path);
    /// The last frame's pixels, bottom row first. A window shows frames drawn straight into its
    /// own framebuffer, which cannot be read back: there the frame is drawn once more into the
    /// frame texture first (the world as it stands now).
    std::vector<Color32> ReadFramePixels();
    int frameWidth() const;
    int frameHeight() const;

    const RenderStats& stats() const { return stats_; }
    World& world() { return world_; }

private:
    /// Sizes the frame to the window or the options; makes its texture when `needTexture`.
    void UpdateFrameSize(bool needTexture);
    /// Whether cameras draw straight into the window (no copy of the whole frame into it);
    /// else into the frame texture (offscreen, or drawing again for a read-back).
    bool DrawsToWindow() const;
    unsigned int ScreenFramebuffer();
    /// Clears the screen, draws the cameras in depth order, then the overlays.
    void DrawFrame();

    World& world_;
    bool worldEnded_ = false;
    RendererOptions options_;
    std::unique_ptr<ShaderCache> shaderCache_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<RenderTexture> frame_;
    std::vector<IOverlayPass*> overlays_;
    std::vector<IOverlayPass*> overlayScratch_;
    Draw2D draw2d_;
    RenderStats stats_;
    bool frameDrawn_ = false;
    bool lastFrameInWindow_ = false;
    bool capturing_ = false;
    bool onDemand_ = false;
    bool frameRequested_ = false;
    long long framesRendered_ = 0;
};

/// Creates the world's renderer, adds it as a system and publishes it as a service. Null (with
/// a log line) when no GL context is current. Destroy it before the world.
std::unique_ptr<Renderer> InstallRenderer(World& world, RendererOptions options = {});

}  // namespace engine

/*
 * Draws a world's frames: clears the screen target, has the render device draw the cameras, then
 * runs the overlay passes through one shared 2D batch. Render wraps DrawFrame with the on-demand
 * check, presentation and timing, while ReadFramePixels runs DrawFrame again when the last frame
 * went to a window. DrawsToWindow picks the target, and the capturing_ flag overrides it for the
 * length of a read-back. The constructor registers the object with the world by raw pointer, and
 * WorldEnding undoes that while the world still exists.
 */
#include "engine/render/Renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/GlUtil.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

Renderer::Renderer(World& world, RendererOptions options)
    : world_(world), options_(options), device_(std::make_unique<RenderDevice>(world)) {
    if (!options_.shaderCacheDir.empty()) {
        shaderCache_ = std::make_unique<ShaderCache>(options_.shaderCacheDir);
        world_.SetService<ShaderCache>(shaderCache_.get());
    }
    if (options_.window && options_.window->threadedDispatch()) {
        // Mapping and fencing would make the main thread wait for the driver's thread.
        device_->SetStreamUpload(StreamBuffer::Upload::Copied);
        draw2d_.SetUpload(StreamBuffer::Upload::Copied);
    }
    // A 1x1 placeholder, because UpdateFrameSize compares against and resizes an existing frame_.
    // The 24 depth bits stay with it and are what PrepareScene later hands to the device.
    frame_ = std::make_unique<RenderTexture>(1, 1, 24);
    frame_->name("Frame");
    UpdateFrameSize(!DrawsToWindow());
    world_.AddSystem(this);
    world_.SetService<Renderer>(this);
}

Renderer::~Renderer() {
    WorldEnding();
}

// Runs once, either when the world ends or from the destructor, whichever comes first; the flag
// keeps the later call from touching world_ again. A service is cleared only if it is still this
// renderer's own, so one published since by another renderer stays.
void Renderer::WorldEnding() {
    if (worldEnded_) {
        return;
    }
    worldEnded_ = true;
    world_.RemoveSystem(this);
    if (world_.GetService<Renderer>() == this) {
        world_.SetService<Renderer>(nullptr);
    }
    if (shaderCache_ && world_.GetService<ShaderCache>() == shaderCache_.get()) {
        world_.SetService<ShaderCache>(nullptr);
    }
}

void Renderer::AfterSceneLoad() {
    if (options_.prepareLoadedScenes) {
        PrepareScene();
    }
}

int Renderer::frameWidth() const {
    return frame_->width();
}

int Renderer::frameHeight() const {
    return frame_->height();
}

// The window's drawable size wins, then the options, then Screen. The options count only as a
// pair: 640x0 falls through to Screen's size.
void Renderer::UpdateFrameSize(bool needTexture) {
    int w = Screen::width();
    int h = Screen::height();
    if (options_.window) {
        w = options_.window->drawableWidth();
        h = options_.window->drawableHeight();
    } else if (options_.width > 0 && options_.height > 0) {
        w = options_.width;
        h = options_.height;
    }
    if (w != frame_->width() || h != frame_->height()) {
        frame_->width(w);
        frame_->height(h);
    }
    // A window's frames go straight into its own framebuffer: the texture is made only when
    // something draws into it.
    if (needTexture && !frame_->IsCreated()) {
        frame_->Create();
    }
}

bool Renderer::DrawsToWindow() const {
    return options_.window && !options_.window->offscreen() && !capturing_;
}

unsigned int Renderer::ScreenFramebuffer() {
    return DrawsToWindow() ? 0 : frame_->framebuffer();
}

// Null and already added passes are ignored, so a pass draws once a frame. The list holds plain
// pointers it does not own: a pass must be removed before it is destroyed.
void Renderer::AddOverlay(IOverlayPass* pass) {
    if (pass && std::find(overlays_.begin(), overlays_.end(), pass) == overlays_.end()) {
        overlays_.push_back(pass);
    }
}

void Renderer::RemoveOverlay(IOverlayPass* pass) {
    std::erase(overlays_, pass);
}

void Renderer::RenderCamera(Camera& camera) {
    if (!gl::ContextReady()) {
        return;
    }
    device_->RenderCamera(camera, ScreenFramebuffer(), stats_);
}

int Renderer::PrepareScene() {
    if (!gl::ContextReady()) {
        return 0;
    }
    int programs = device_->PrepareScene(frame_->depth());
    // The overlay's quads: the sprite shader through the 2D batcher's own vertex layout.
    RenderTexture* target = device_->TempTexture(16, 16, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
    glViewport(0, 0, 16, 16);
    device_->ResetState();
    device_->SetBlend(BlendMode::Alpha);
    device_->SetDepth(false, false);
    device_->SetCull(CullMode::Off, false);
    BuiltinAssets& b = BuiltinAssets::Of(world_);
    draw2d_.Begin(16, 16, b.shader("Lanerunner/Sprite"), b.texture("white"));
    draw2d_.DrawRect({0, 0, 8, 8}, Color::white());
    draw2d_.End();
    device_->ReleaseTemp(target);
    device_->ResetState();
    // The extra one counts the overlay's sprite program.
    return programs + 1;
}

void Renderer::Render() {
    if (onDemand_ && !frameRequested_) {
        return;
    }
    // Several requests made before this point are answered by one frame.
    frameRequested_ = false;
    if (!gl::ContextReady()) {
        return;
    }
    auto start = std::chrono::steady_clock::now();
    const bool toWindow = DrawsToWindow();
    DrawFrame();
    if (toWindow) {
        options_.window->SwapBuffers();
    } else {
        // Nothing presents an offscreen frame, so nothing would make the driver run it: it
        // would keep deferring every frame's commands, and their memory, until a read-back.
        glFlush();
    }
    frameDrawn_ = true;
    lastFrameInWindow_ = toWindow;
    ++framesRendered_;
    // Set after DrawFrame, which clears stats_ at its start. The time includes the buffer swap or
    // flush.
    stats_.cpuMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Shared by Render and ReadFramePixels, so a read-back from a window also advances the registry's
// frame number and starts stats_ afresh, but leaves framesRendered_ alone.
void Renderer::DrawFrame() {
    auto& reg = RenderRegistry::Of(world_);
    ++reg.frame;
    stats_ = {};
    UpdateFrameSize(!DrawsToWindow());
    device_->ResetState();
    int w = frame_->width();
    int h = frame_->height();
    const unsigned int screen = ScreenFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, w, h);
    // glClear obeys the scissor test and the depth mask, so a leftover scissor box or a disabled
    // depth write would leave part of the old frame or its depth in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The calls above went straight to GL, past the device, so its state is reset again before the
    // cameras draw.
    device_->ResetState();

    device_->RenderCameras(screen, stats_);

    if (!overlays_.empty()) {
        // Camera passes may draw into other targets, so the screen framebuffer and viewport are
        // set again.
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glViewport(0, 0, w, h);
        device_->ResetState();
        device_->SetBlend(BlendMode::Alpha);
        device_->SetDepth(false, false);
        device_->SetCull(CullMode::Off, false);
        BuiltinAssets& b = BuiltinAssets::Of(world_);
        draw2d_.Begin(w, h, b.shader("Lanerunner/Sprite"), b.texture("white"));
        // A reused scratch copy: passes may remove themselves while drawing, and an idle frame
        // must not allocate.
        overlayScratch_.assign(overlays_.begin(), overlays_.end());
        for (IOverlayPass* p : overlayScratch_) {
            // A pass removed by an earlier one this frame is skipped without its pointer being
            // followed; a pass added meanwhile waits for the next frame.
            if (std::find(overlays_.begin(), overlays_.end(), p) != overlays_.end()) {
                p->DrawOverlay(draw2d_, w, h);
            }
        }
        draw2d_.End();
        stats_.drawCalls += draw2d_.drawCalls();
        device_->ResetState();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<Color32> Renderer::ReadFramePixels() {
    if (lastFrameInWindow_ && gl::ContextReady()) {
        // The window's framebuffer cannot be read back once shown: the frame as it stands is
        // drawn again into the frame texture.
        capturing_ = true;
        DrawFrame();
        capturing_ = false;
    }
    return frame_->ReadPixels();
}

bool Renderer::Screenshot(const std::string& path) {
    if (!frameDrawn_) {
        Log::Error("Screenshot {}: no frame has been drawn yet", path);
        return false;
    }
    std::vector<Color32> px = ReadFramePixels();
    int w = frame_->width();
    int h = frame_->height();
    if (px.size() != static_cast<size_t>(w) * h) {
        Log::Error("Screenshot {}: cannot read the frame", path);
        return false;
    }
    // Opaque image, top row first.
    std::vector<Color32> rows(px.size());
    // GL rows run from the bottom up and PNG rows from the top down: with h = 3, output row 0
    // comes from px row 2.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&rows[static_cast<size_t>(y) * w], &px[static_cast<size_t>(h - 1 - y) * w],
                    static_cast<size_t>(w) * sizeof(Color32));
    }
    // Blending can leave alpha below 255 in the frame, which image viewers would show as
    // transparency.
    for (auto& p : rows) {
        p.a = 255;
    }
    // With an error code, a folder that cannot be made does not throw; the write below then fails
    // and is logged.
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) {
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rows.data(), w * 4)) {
        Log::Error("Screenshot {}: cannot write the file", path);
        return false;
    }
    Log::Info("Screenshot written to {} ({}x{})", path, w, h);
    return true;
}

std::unique_ptr<Renderer> InstallRenderer(World& world, RendererOptions options) {
    if (!gl::ContextReady()) {
        Log::Error("Renderer: no OpenGL context; open a Window (offscreen for headless) first");
        return nullptr;
    }
    return std::make_unique<Renderer>(world, options);
}

}  // namespace engine

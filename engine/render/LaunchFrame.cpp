/*
 * Draws one picture over a cleared background colour. The constructor reads the file, gives its
 * bytes to a texture and starts the decode; Show then needs a live GL context, binds the window's
 * framebuffer, calls Draw and swaps. Draw clears before it asks for the picture, so when there is
 * none the colour is still there.
 */
#include "engine/render/LaunchFrame.h"

#include <algorithm>
#include <optional>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// A logo is a few hundred kilobytes; anything far bigger is not one.
constexpr size_t kMaxPictureBytes = 16u << 20;

}  // namespace

// Every early return leaves picture_ null, which Draw takes as the colour alone.
LaunchFrame::LaunchFrame(LaunchLook look) : look_(std::move(look)) {
    if (look_.picturePath.empty()) {
        return;
    }
    files::FileError error;
    std::optional<std::string> bytes =
        files::ReadBounded(look_.picturePath, kMaxPictureBytes, &error);
    auto picture = std::make_unique<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    // The bytes are only moved out when the read succeeded. The optional still counts as filled
    // afterwards, so the warning can tell a failed read from an unusable picture.
    if (!bytes || !picture->LoadImageOnFirstUse(std::move(*bytes))) {
        Log::Warning("Launch frame: cannot use the picture {}{}{}; showing the colour alone",
                     look_.picturePath, bytes ? "" : ": ", bytes ? "" : error.message);
        return;
    }
    picture->name("Launch picture");
    picture->DecodeInBackground();
    picture_ = std::move(picture);
}

// Defined here, where Texture2D is a complete type, as unique_ptr needs for deleting it.
LaunchFrame::~LaunchFrame() = default;

Rect LaunchFrame::PictureRect(const LaunchLook& look, int width, int height) {
    // At least 1, so a zero reference size cannot divide by zero.
    const float refW = std::max(1.0f, look.referenceResolution.x);
    const float refH = std::max(1.0f, look.referenceResolution.y);
    // The smaller ratio wins. With a 1280 x 720 reference, a 1920 x 1200 screen gives min(1.5,
    // 1.67) = 1.5; a 400 x 200 picture offset by (0, 100) becomes 600 x 300 centred at (960, 750),
    // so its corner is (660, 600).
    const float scale =
        std::min(static_cast<float>(width) / refW, static_cast<float>(height) / refH);
    const float w = look.pictureSize.x * scale;
    const float h = look.pictureSize.y * scale;
    const float cx = static_cast<float>(width) * 0.5f + look.pictureOffset.x * scale;
    const float cy = static_cast<float>(height) * 0.5f + look.pictureOffset.y * scale;
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

bool LaunchFrame::Show(Window& window, World& world) {
    if (!gl::ContextReady()) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Draw(world, window.drawableWidth(), window.drawableHeight());
    window.SwapBuffers();
    return true;
}

void LaunchFrame::Draw(World& world, int width, int height) {
    glViewport(0, 0, width, height);
    // An enabled scissor test would limit the clear below to its box, and a depth mask left off
    // would keep the depth buffer from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    const Color& bg = look_.background;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Reset on each call, so pictureShown() tells about the latest Draw.
    pictureShown_ = false;
    // Asking takes the decoded pixels (waiting for the rest of the decode); a picture that
    // failed to decode is a magenta placeholder by then, which is not shown.
    if (picture_ && !picture_->isPlaceholder()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so the target stays opaque: a + 1 x (1 - a) = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        BuiltinAssets& b = BuiltinAssets::Of(world);
        Draw2D draw;
        draw.Begin(width, height, b.shader("Lanerunner/Sprite"), b.texture("white"));
        draw.DrawTexture(PictureRect(look_, width, height), picture_.get());
        draw.End();
        pictureShown_ = true;
        glDisable(GL_BLEND);
    }
    glUseProgram(0);
}

}  // namespace engine

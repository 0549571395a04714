/*
 * Makes, reads back and frees the GL storage of a render texture: a colour texture, an optional
 * depth texture and the framebuffer that joins them. The setters free the storage and note the new
 * value; Create builds it again when framebuffer, GetNativeTexture or ReadPixels next needs it. A
 * nonzero fbo_ marks the storage as made, and Release clears all three ids together.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"

namespace engine {
namespace {

// Doubles from 1 until v is reached: 640 gives 1024, while 512 stays 512. The clamp's upper limit,
// 16384, is itself a power of two, so rounding stays within it.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits) : depth_(0) {
    width_ = std::clamp(width, 1, 16384);
    height_ = std::clamp(height, 1, 16384);
    depth(depthBits);
    wrap_ = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::width(int w) {
    Release();
    width_ = std::clamp(w, 1, 16384);
}

void RenderTexture::height(int h) {
    Release();
    height_ = std::clamp(h, 1, 16384);
}

void RenderTexture::depth(int bits) {
    Release();
    // Zero or less means no depth, 1 to 16 gives 16, and anything above gives 24.
    depth_ = bits <= 0 ? 0 : (bits <= 16 ? 16 : 24);
}

void RenderTexture::isPowerOfTwo(bool on) {
    Release();
    pot_ = on;
}

bool RenderTexture::Create() {
    if (fbo_) {
        return true;
    }
    if (!gl::ContextReady()) {
        return false;
    }
    // The rounded size replaces the requested one, so ReadPixels sizes its buffer by the real
    // storage. Switching the flag off later does not bring the old size back.
    if (pot_) {
        width_ = NextPowerOfTwo(width_);
        height_ = NextPowerOfTwo(height_);
    }
    glGenTextures(1, &colorTex_);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    ApplySampler(false);
    if (depth_) {
        glGenTextures(1, &depthTex_);
        glBindTexture(GL_TEXTURE_2D, depthTex_);
        GLenum internal = depth_ == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width_, height_, 0,
                     GL_DEPTH_COMPONENT, depth_ == 16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     nullptr);
        // GL's default minifying filter expects mipmaps; with only level 0 made, the texture would
        // count as incomplete when sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    if (depthTex_) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture '{}' ({}x{}, depth {}): framebuffer incomplete ({:#x})", name(),
                   width_, height_, depth_, status);
        // Clears fbo_ as well; otherwise the next Create would return true for the incomplete
        // framebuffer.
        Release();
        return false;
    }
    return true;
}

void RenderTexture::Release() {
    if (!gl::ContextReady()) {
        fbo_ = colorTex_ = depthTex_ = 0;
        return;
    }
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
    }
    if (colorTex_) {
        glDeleteTextures(1, &colorTex_);
    }
    if (depthTex_) {
        glDeleteTextures(1, &depthTex_);
    }
    fbo_ = colorTex_ = depthTex_ = 0;
}

unsigned int RenderTexture::framebuffer() {
    Create();
    return fbo_;
}

unsigned int RenderTexture::GetNativeTexture() {
    if (!Create()) {
        return 0;
    }
    if (samplerDirty_) {
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        ApplySampler(false);
    }
    return colorTex_;
}

std::vector<Color32> RenderTexture::ReadPixels() {
    std::vector<Color32> out;
    if (!Create()) {
        return out;
    }
    out.resize(static_cast<size_t>(width_) * height_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Rows must be packed as tightly as the vector: at an alignment of 8, a 3 pixel row of 12
    // bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

}  // namespace engine

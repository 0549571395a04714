// RenderTexture: a texture cameras draw into (mirrors, screens in the scene, post effects),
// with an optional depth buffer. GPU storage is made on Create() or first use.
#pragma once

#include <vector>

#include "engine/core/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
public:
    /// depthBits: 0 (none), 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    /// Size changes take effect on the next Create (they release the GPU storage).
    void width(int w);
    void height(int h);
    using Texture::height;
    using Texture::width;
    int depth() const { return depth_; }
    void depth(int bits);
    /// When set, the storage is made with each side rounded up to a power of two.
    bool isPowerOfTwo() const { return pot_; }
    void isPowerOfTwo(bool on);

    bool Create();
    void Release();
    bool IsCreated() const { return fbo_ != 0; }

    /// The framebuffer to draw into (creating it); 0 without a GL context.
    unsigned int framebuffer();
    /// The depth texture (0 when depth is 0 or not created).
    unsigned int depthTexture() const { return depthTex_; }
    unsigned int GetNativeTexture() override;

    /// The pixels, bottom row first; empty without a GL context.
    std::vector<Color32> ReadPixels();

private:
    int depth_;
    bool pot_ = false;
    unsigned int fbo_ = 0;
    unsigned int colorTex_ = 0;
    unsigned int depthTex_ = 0;
};

}  // namespace engine

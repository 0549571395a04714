// Texture: the common part of images the GPU samples (Texture2D, RenderTexture): size, filter
// and wrap modes, and the GL texture behind it.
#pragma once

#include "engine/core/Object.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Object {
public:
    Texture() = default;
    explicit Texture(std::string name) : Object(std::move(name)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filter_; }
    void filterMode(FilterMode f) {
        filter_ = f;
        samplerDirty_ = true;
    }
    TextureWrapMode wrapMode() const { return wrap_; }
    void wrapMode(TextureWrapMode w) {
        wrap_ = w;
        samplerDirty_ = true;
    }
    /// True for the magenta stand-in of an image that could not be loaded.
    virtual bool isPlaceholder() const { return placeholder_; }
    void markPlaceholder() { placeholder_ = true; }

    /// The GL texture, with pending pixels uploaded; 0 without a GL context.
    virtual unsigned int GetNativeTexture() = 0;

protected:
    /// Sets filter and wrap parameters on the texture bound to GL_TEXTURE_2D.
    void ApplySampler(bool hasMips);

    int width_ = 0;
    int height_ = 0;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    bool samplerDirty_ = true;
    bool placeholder_ = false;
};

}  // namespace engine

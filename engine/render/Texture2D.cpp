#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"

namespace engine {
namespace {

constexpr int kMaxSide = 16384;

std::uint8_t ToByte(float v) {
    return Color32::From(Color{v, 0, 0, 1}).r;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mips_(mipChain) {
    width_ = std::clamp(width, 1, kMaxSide);
    height_ = std::clamp(height, 1, kMaxSide);
    pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
}

Texture2D::~Texture2D() {
    if (tex_ && gl::ContextReady()) {
        glDeleteTextures(1, &tex_);
    }
}

bool Texture2D::LoadImage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    int want = bytesPerPixel();
    // Bytes may come from outside (downloaded images): the header's size is checked before
    // anything is decoded, so a forged one cannot ask for gigabytes.
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 ||
        h <= 0 || w > kMaxSide || h > kMaxSide) {
        return false;
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> img(
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels, want),
        stbi_image_free);
    if (!img || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        return false;
    }
    width_ = w;
    height_ = h;
    size_t row = static_cast<size_t>(w) * want;
    pixels_.resize(row * h);
    // Image files store the top row first; GL and GetPixel count rows from the bottom.
    for (int y = 0; y < h; ++y) {
        std::memcpy(pixels_.data() + row * (h - 1 - y), img.get() + row * y, row);
    }
    dirty_ = true;
    return true;
}

bool Texture2D::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    if (width == width_ && height == height_) {
        return true;
    }
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * bytesPerPixel());
    int ok = stbir_resize_uint8_generic(
        pixels_.data(), width_, height_, 0, out.data(), width, height, 0, bytesPerPixel(),
        format_ == TextureFormat::RGBA32 ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
        STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
    if (!ok) {
        return false;
    }
    pixels_ = std::move(out);
    width_ = width;
    height_ = height;
    dirty_ = true;
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) {
        return {1, 1, 1, p[0] / 255.0f};
    }
    return Color32{p[0], p[1], p[2], p[3]}.ToColor();
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) {
        p[0] = ToByte(c.a);
    } else {
        Color32 q = Color32::From(c);
        p[0] = q.r;
        p[1] = q.g;
        p[2] = q.b;
        p[3] = q.a;
    }
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    float fx = std::clamp(u, 0.0f, 1.0f) * width_ - 0.5f;
    float fy = std::clamp(v, 0.0f, 1.0f) * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0;
    float ty = fy - y0;
    Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < out.size(); ++i) {
        if (format_ == TextureFormat::Alpha8) {
            out[i] = {255, 255, 255, pixels_[i]};
        } else {
            std::memcpy(&out[i], pixels_.data() + i * 4, 4);
        }
    }
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("Texture2D '{}': SetPixels32 got {} pixels for {}x{}", name(), pixels.size(),
                   width_, height_);
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (format_ == TextureFormat::Alpha8) {
            pixels_[i] = pixels[i].a;
        } else {
            std::memcpy(pixels_.data() + i * 4, &pixels[i], 4);
        }
    }
}

std::string Texture2D::EncodeToPNG() const {
    int bpp = bytesPerPixel();
    size_t row = static_cast<size_t>(width_) * bpp;
    std::vector<std::uint8_t> flipped(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(flipped.data() + row * (height_ - 1 - y), pixels_.data() + row * y, row);
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
        },
        &out, width_, height_, bpp, flipped.data(), static_cast<int>(row));
    return out;
}

std::unique_ptr<Texture2D> Texture2D::Solid(int size, Color c, std::string name) {
    auto t = std::make_unique<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            t->SetPixel(x, y, c);
        }
    }
    t->name(std::move(name));
    return t;
}

unsigned int Texture2D::GetNativeTexture() {
    if (!gl::ContextReady()) {
        return 0;
    }
    if (!tex_) {
        glGenTextures(1, &tex_);
        dirty_ = true;
        samplerDirty_ = true;
    }
    if (!dirty_ && !samplerDirty_) {
        return tex_;
    }
    glBindTexture(GL_TEXTURE_2D, tex_);
    if (dirty_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLenum internal = format_ == TextureFormat::RGBA32 ? GL_RGBA8 : GL_R8;
        GLenum fmt = format_ == TextureFormat::RGBA32 ? GL_RGBA : GL_RED;
        if (uploadedW_ == width_ && uploadedH_ == height_) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, fmt, GL_UNSIGNED_BYTE,
                            pixels_.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width_, height_, 0, fmt,
                         GL_UNSIGNED_BYTE, pixels_.data());
            uploadedW_ = width_;
            uploadedH_ = height_;
        }
        if (format_ == TextureFormat::Alpha8) {
            // Per channel: GLES 3.0 has no GL_TEXTURE_SWIZZLE_RGBA.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        if (mips_) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        dirty_ = false;
    }
    if (samplerDirty_) {
        ApplySampler(mips_);
    }
    return tex_;
}

}  // namespace engine

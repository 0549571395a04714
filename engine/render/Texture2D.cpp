/*
 * Holds an image's pixels on the CPU and sends them to a GL texture only when a draw asks for it.
 * Encoded bytes are either decoded at once or kept pending, in which case width_ and height_ come
 * from the header while pixels_ stays empty. Code that touches pixels_ therefore goes through
 * DecodePending first, which takes the background result if there is one and decodes on the spot
 * otherwise. Changes reach the GPU through dirty_: loading and resizing set it, pixel writes leave
 * that to Apply, and GetNativeTexture uploads and clears it.
 */
#include "engine/render/Texture2D.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/TextureMips.h"

namespace engine {
namespace {

// The constructor clamps to this side length and Resize refuses to exceed it; loaded images are
// held to the decoder's cap instead.
constexpr int kMaxSide = 16384;

std::uint8_t ToByte(float v) {
    return Color32::From(Color{v, 0, 0, 1}).r;
}

}  // namespace

// Sizes out of range are clamped, not refused: 0 becomes 1, so there is at least one pixel, which
// the clamping to width_ - 1 in GetPixel needs.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mips_(mipChain) {
    width_ = std::clamp(width, 1, kMaxSide);
    height_ = std::clamp(height, 1, kMaxSide);
    pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
}

Texture2D::~Texture2D() {
    // Without a ready context the GL name is left alone. A background decode still running is
    // waited for when decoding_ is destroyed, as futures from std::async do.
    if (tex_ && gl::ContextReady()) {
        glDeleteTextures(1, &tex_);
    }
}

bool Texture2D::LoadImage(std::string_view bytes) {
    // Bytes may come from outside (downloaded images, hand-replaced models): the decoder checks
    // the header's size against its cap before decoding anything.
    std::optional<image::Pixels> img =
        image::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!img) {
        return false;
    }
    // Reached only after a successful decode, so bad bytes leave the old pixels and any pending
    // decode as they were. Dropping the pending image keeps it from overwriting this one later.
    DropPending();
    TakePixels(*img);
    return true;
}

bool Texture2D::LoadImageOnFirstUse(std::string bytes) {
    const std::optional<image::Info> info = image::ReadInfo(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!info || !image::WithinCap(info->width, info->height)) {
        return false;
    }
    DropPending();
    encoded_ = std::move(bytes);
    pending_ = true;
    width_ = static_cast<int>(info->width);
    height_ = static_cast<int>(info->height);
    pixels_.clear();
    pixels_.shrink_to_fit();
    // Makes the next GetNativeTexture go past its early return and so reach DecodePending.
    dirty_ = true;
    return true;
}

// pending_ stays true while the thread works, as the pixels are not in pixels_ yet;
// decoding_.valid() tells whether a thread was started.
void Texture2D::DecodeInBackground() {
    if (!pending_ || decoding_.valid()) {
        return;
    }
    try {
        // The thread owns a copy of the bytes and its result; it shares nothing with the
        // texture, which only ever waits for the future.
        decoding_ =
            std::async(std::launch::async, [bytes = encoded_] { return DecodeBytes(bytes); });
        // Cleared only once the thread exists: the task took a copy, so if std::async throws,
        // encoded_ still has the bytes for DecodePending.
        encoded_ = std::string();
    } catch (const std::system_error&) {
        // No thread to be had: the first use decodes as it would have anyway.
    }
}

Texture2D::Decoded Texture2D::DecodeBytes(const std::string& bytes) {
    Decoded out;
    out.pixels = image::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &out.reason);
    return out;
}

void Texture2D::DropPending() {
    // After DecodePending has called get() the future is no longer valid, so this waits only when
    // a running decode is being discarded.
    if (decoding_.valid()) {
        decoding_.wait();
        decoding_ = {};
    }
    encoded_ = std::string();
    pending_ = false;
}

void Texture2D::DecodePending() const {
    if (!pending_) {
        return;
    }
    auto* self = const_cast<Texture2D*>(this);
    const Decoded decoded =
        self->decoding_.valid() ? self->decoding_.get() : DecodeBytes(self->encoded_);
    // Must come before the pixels are filled in: it clears pending_, and the SetPixel calls below
    // enter DecodePending again, which has to return at once.
    self->DropPending();
    if (decoded.pixels) {
        self->TakePixels(*decoded.pixels);
        return;
    }
    Log::Error("Texture '{}': {}; showing magenta", name(), decoded.reason);
    constexpr int kSide = 4;
    self->width_ = kSide;
    self->height_ = kSide;
    self->pixels_.assign(static_cast<size_t>(kSide) * kSide * bytesPerPixel(), 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            self->SetPixel(x, y, Color::magenta());
        }
    }
    self->placeholder_ = true;
    self->dirty_ = true;
}

// Whether the image is bad is known only after decoding, so this call can block on a pending one.
bool Texture2D::isPlaceholder() const {
    DecodePending();
    return placeholder_;
}

void Texture2D::TakePixels(const image::Pixels& img) {
    const int w = img.width;
    const int h = img.height;
    const int bpp = bytesPerPixel();
    const size_t row = static_cast<size_t>(w) * bpp;
    pixels_.resize(row * h);
    // Image files store the top row first; GL and GetPixel count rows from the bottom.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = img.rgba.data() + static_cast<size_t>(w) * 4 * y;
        std::uint8_t* dst = pixels_.data() + row * (h - 1 - y);
        if (bpp == 4) {
            std::memcpy(dst, src, row);
            continue;
        }
        // One channel: the grey level, as glyph and mask images are drawn.
        for (int x = 0; x < w; ++x, src += 4) {
            // The weights add up to 256, so the shift by 8 keeps the range: white gives 255 * 256
            // >> 8 = 255, pure red 255 * 77 >> 8 = 76.
            dst[x] = static_cast<std::uint8_t>((src[0] * 77 + src[1] * 150 + src[2] * 29) >> 8);
        }
    }
    width_ = w;
    height_ = h;
    dirty_ = true;
}

bool Texture2D::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::uint64_t>(width) * height > image::kMaxPixels) {
        return false;
    }
    // A failed decode replaces the header's size with the placeholder's 4x4, so it has to run
    // before the sizes are compared.
    DecodePending();
    if (width == width_ && height == height_) {
        return true;
    }
    // Bilinear, pixel centres mapped onto pixel centres, edges clamped: defined for every size,
    // one pixel included.
    const int bpp = bytesPerPixel();
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * bpp);
    const float sx = static_cast<float>(width_) / static_cast<float>(width);
    const float sy = static_cast<float>(height_) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // Growing 2 rows to 4 gives sy = 0.5: y = 0 maps to -0.25, clamped to 0, y = 1 to 0.25,
        // and y = 3 to 1.25, clamped to 1. As fy is never negative, the cast below rounds down.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f,
                                    static_cast<float>(height_ - 1));
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, height_ - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f,
                                        static_cast<float>(width_ - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, width_ - 1);
            const float tx = fx - static_cast<float>(x0);
            auto at = [&](int px, int py, int c) {
                return static_cast<float>(
                    pixels_[(static_cast<size_t>(py) * width_ + px) * bpp + c]);
            };
            for (int c = 0; c < bpp; ++c) {
                const float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * tx;
                const float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * tx;
                out[(static_cast<size_t>(y) * width + x) * bpp + c] =
                    static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    // Replaced only now, because the loop reads the old pixels through the old width_ and height_.
    pixels_ = std::move(out);
    width_ = width;
    height_ = height;
    dirty_ = true;
    return true;
}

// Coordinates outside the image read the nearest edge pixel, which GetPixelBilinear relies on;
// SetPixel ignores them instead.
Color Texture2D::GetPixel(int x, int y) const {
    DecodePending();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) {
        return {1, 1, 1, p[0] / 255.0f};
    }
    return Color32{p[0], p[1], p[2], p[3]}.ToColor();
}

// Does not set dirty_, so a texture already uploaded needs Apply() after a series of writes. An
// Alpha8 texture keeps only the alpha of c.
void Texture2D::SetPixel(int x, int y, Color c) {
    DecodePending();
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
    // floor rather than a cast, because fx can be as low as -0.5: u = 0 gives x0 = -1 and tx =
    // 0.5, and GetPixel clamps both columns to 0. A cast would give x0 = 0 and a negative weight.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0;
    float ty = fy - y0;
    Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    DecodePending();
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < out.size(); ++i) {
        if (format_ == TextureFormat::Alpha8) {
            out[i] = {255, 255, 255, pixels_[i]};
        } else {
            // A raw copy, so Color32 must stay four bytes in the order r, g, b, a, as SetPixel
            // stores them.
            std::memcpy(&out[i], pixels_.data() + i * 4, 4);
        }
    }
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    DecodePending();
    // The loop below indexes pixels_ by position in the argument, so a wrong count is refused
    // before anything is written.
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
    DecodePending();
    int bpp = bytesPerPixel();
    size_t row = static_cast<size_t>(width_) * bpp;
    std::vector<std::uint8_t> flipped(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(flipped.data() + row * (height_ - 1 - y), pixels_.data() + row * y, row);
    }
    std::string out;
    // An Alpha8 texture is written with one channel, its alpha stored as grey.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
        },
        &out, width_, height_, bpp, flipped.data(), static_cast<int>(row));
    return out;
}

// The new texture starts out dirty, so its first draw uploads it without Apply().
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

void Texture2D::Upload() {
    // Rows are packed, while GL by default expects each to start on a multiple of 4 bytes: an
    // Alpha8 row of 5 pixels would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum internal = format_ == TextureFormat::RGBA32 ? GL_RGBA8 : GL_R8;
    const GLenum fmt = format_ == TextureFormat::RGBA32 ? GL_RGBA : GL_RED;
    // Taken before uploadedW_ and uploadedH_ change, so that all levels of one upload go the same
    // way. Both start at 0, which no texture side equals, so the first upload allocates storage.
    const bool sameSize = uploadedW_ == width_ && uploadedH_ == height_;
    auto level = [&](int index, int w, int h, const std::uint8_t* texels) {
        if (sameSize) {
            glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, w, h, fmt, GL_UNSIGNED_BYTE, texels);
        } else {
            glTexImage2D(GL_TEXTURE_2D, index, static_cast<GLint>(internal), w, h, 0, fmt,
                         GL_UNSIGNED_BYTE, texels);
        }
    };
    level(0, width_, height_, pixels_.data());
    uploadedW_ = width_;
    uploadedH_ = height_;
    if (format_ == TextureFormat::Alpha8) {
        // Per channel: GLES 3.0 has no GL_TEXTURE_SWIZZLE_RGBA.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    if (!mips_) {
        return;
    }
    // The chain is made here rather than by glGenerateMipmap, which a software driver runs as
    // a draw per level at several times the cost.
    std::vector<std::uint8_t> above;
    std::vector<std::uint8_t> below;
    const std::uint8_t* src = pixels_.data();
    int w = width_;
    int h = height_;
    // Runs until both sides are 1: a 5x3 image gets levels of 2x1 and 1x1.
    for (int index = 1; w > 1 || h > 1; ++index) {
        mips::Halve(src, w, h, bytesPerPixel(), below);
        w = mips::NextSize(w);
        h = mips::NextSize(h);
        level(index, w, h, below.data());
        // Halve reads src while writing below, so they must be different buffers. The swap keeps
        // the new level as the next source and frees the older buffer for reuse.
        above.swap(below);
        src = above.data();
    }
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
    // This path returns without binding, so a caller can't count on the texture being bound
    // afterwards.
    if (!dirty_ && !samplerDirty_) {
        return tex_;
    }
    // Has to precede the upload, as it fills pixels_ and may change the size.
    DecodePending();
    glBindTexture(GL_TEXTURE_2D, tex_);
    if (dirty_) {
        Upload();
        dirty_ = false;
    }
    if (samplerDirty_) {
        ApplySampler(mips_);
    }
    return tex_;
}

}  // namespace engine

// Texture2D: an image in memory (rows bottom first, as GL samples them) that is uploaded to the
// GPU when drawn. Loads PNG/JPEG bytes (ImageDecode: hardened decoders, a pixel cap), at once or
// at first use, resizes bilinearly, encodes PNG.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat {
    RGBA32,  ///< 4 bytes per pixel
    Alpha8,  ///< 1 byte per pixel, sampled as white with that alpha (glyph atlases)
};

class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
    ~Texture2D() override;

    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }

    /// Decodes PNG or JPEG bytes; the texture takes the image's size. False (texture
    /// unchanged) when the bytes are not an image, a damaged one, or one over the pixel cap.
    bool LoadImage(std::string_view bytes);
    /// Keeps PNG or JPEG bytes to decode at first use: the first draw, or the first call that
    /// reads or writes pixels. The texture takes the size the header claims at once, so layout
    /// needs no decoding. False (texture unchanged) when the header is not an image's or claims
    /// a size over the pixel cap. A body that fails to decode later is logged once and leaves
    /// the texture a 4x4 magenta placeholder.
    bool LoadImageOnFirstUse(std::string bytes);
    /// Starts decoding the kept bytes on a thread of their own, so that the first use takes
    /// the pixels ready, or waits only for the rest of the work. For a picture about to be
    /// drawn (an image shown at a scene's start). Nothing when no bytes wait or a decode runs.
    void DecodeInBackground();
    /// Whether encoded bytes still wait to be decoded (in the background or not yet).
    bool decodePending() const { return pending_; }
    /// Whether a background decode was started and its pixels are not taken yet.
    bool decodingInBackground() const { return decoding_.valid(); }
    bool isPlaceholder() const override;
    /// Rescales the current contents bilinearly to the new size (any size within the cap).
    bool Resize(int width, int height);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// Bilinear sample at normalised coordinates (clamped).
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& pixels);
    /// Raw bytes, rows bottom first; call Apply() after writing.
    std::vector<std::uint8_t>& data() {
        DecodePending();
        return pixels_;
    }
    const std::vector<std::uint8_t>& data() const {
        DecodePending();
        return pixels_;
    }
    /// Marks the pixels for upload on the next draw.
    void Apply() { dirty_ = true; }

    /// PNG bytes of the image (top row first, as image files are); empty on failure.
    std::string EncodeToPNG() const;

    /// A solid texture (fallbacks and placeholders).
    static std::unique_ptr<Texture2D> Solid(int size, Color c, std::string name);

    unsigned int GetNativeTexture() override;

private:
    /// What a decode gives: the pixels, or why there are none.
    struct Decoded {
        std::optional<image::Pixels> pixels;
        std::string reason;
    };
    static Decoded DecodeBytes(const std::string& bytes);
    /// Decodes the bytes kept by LoadImageOnFirstUse, if any (once: they are dropped either way).
    /// Const because reading a pixel is; the texture is never a const object itself.
    void DecodePending() const;
    /// Forgets the kept bytes, after the decode running on them (if any) is over.
    void DropPending();
    /// Takes decoded pixels (top row first) as the texture's contents.
    void TakePixels(const image::Pixels& img);
    /// Sends the pixels, and the mip chain when there is one, to the bound GL texture.
    void Upload();

    TextureFormat format_;
    bool mips_;
    std::vector<std::uint8_t> pixels_;
    bool pending_ = false;           ///< pixels to come from encoded_ or decoding_
    std::string encoded_;            ///< PNG/JPEG bytes not decoded yet
    std::future<Decoded> decoding_;  ///< a decode of them on a thread of its own, if started
    unsigned int tex_ = 0;
    bool dirty_ = true;
    int uploadedW_ = 0;
    int uploadedH_ = 0;
};

}  // namespace engine

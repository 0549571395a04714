// Font: a TrueType font (stb_truetype) or the built-in bitmap font, with one glyph atlas per
// pixel size, baked on first use and kept. Text lays its glyphs out from an atlas's metrics.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// One glyph of an atlas: its box relative to the pen on the baseline (y up) and its advance,
/// in atlas pixels, and its place in the atlas texture.
struct Glyph {
    Rect uv;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;
    bool visible() const { return x1 > x0 && y1 > y0; }
};

class FontAtlas {
public:
    int pixelSize() const { return pixelSize_; }
    /// Atlas pixels to pixels of text `requestedPixels` to the em (1 when the atlas was baked
    /// at that size; the built-in font has one atlas for every size).
    float ScaleFor(int requestedPixels) const {
        return pixelSize_ > 0 ? static_cast<float>(requestedPixels) / pixelSize_ : 1.0f;
    }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  ///< negative: below the baseline
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    /// The glyph of a code point; '?' for ones the font lacks.
    const Glyph& Find(char32_t c) const;
    /// Extra advance between a pair (negative tightens), in atlas pixels.
    float Kerning(char32_t a, char32_t b) const;
    Texture2D* texture() const { return texture_.get(); }

private:
    friend class Font;
    int pixelSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float kernScale_ = 0.0f;
    std::vector<Glyph> latin_;                       ///< code points 0..255
    std::vector<std::pair<char32_t, Glyph>> extra_;  ///< sorted by code point
    Glyph missing_;
    std::unique_ptr<Texture2D> texture_;
    const void* face_ = nullptr;  ///< the font's stb face, for kerning
};

class Font final : public Object {
public:
    ~Font() override;

    /// Reads a .ttf/.otf file; null (and a log line) when it is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path);
    static std::unique_ptr<Font> FromBytes(std::string bytes, std::string name);
    /// The bitmap font built into the engine (ASCII only).
    static std::unique_ptr<Font> Builtin();
    /// DejaVu Sans from <assets>/Fonts or the system's fonts-dejavu-core; the built-in
    /// bitmap font, with a log line, when neither is there.
    static std::unique_ptr<Font> LoadDefault(const std::string& assetsDir);

    bool builtin() const { return builtin_; }
    /// The atlas for text `pixelSize` pixels to the em (clamped to 4..256).
    const FontAtlas& Atlas(int pixelSize);

private:
    Font() = default;
    void Bake(FontAtlas& atlas, int pixelSize) const;
    void BakeBuiltin(FontAtlas& atlas) const;

    std::string bytes_;
    struct Face;
    std::unique_ptr<Face> face_;
    bool builtin_ = false;
    std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine

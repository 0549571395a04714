// The built-in bitmap font: stb_easy_font's ASCII glyphs rasterised into one atlas, used when
// no TrueType font can be found.
#include <algorithm>

#include "engine/ui/Font.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// stb_easy_font draws in units with the baseline at 7 below the top of a 12-unit line and
// capitals 7 high; an em of about 10 units. Each unit becomes kUnit atlas pixels.
constexpr int kUnit = 2;
constexpr int kCellUnits = 10;  ///< rows 0..9 of a glyph cell, top down
constexpr int kBaselineUnits = 7;
constexpr float kEmUnits = 10.0f;
constexpr int kSide = 256;

struct EasyVertex {
    float x, y, z;
    unsigned char color[4];
};

}  // namespace

void Font::BakeBuiltin(FontAtlas& atlas) const {
    auto tex = std::make_unique<Texture2D>(kSide, kSide, TextureFormat::Alpha8);
    tex->name("Builtin font atlas");
    tex->wrapMode(TextureWrapMode::Clamp);
    tex->filterMode(FilterMode::Point);
    auto& out = tex->data();
    std::fill(out.begin(), out.end(), 0);

    atlas.pixelSize_ = static_cast<int>(kEmUnits) * kUnit;
    atlas.ascent_ = 8.0f * kUnit;
    atlas.descent_ = -3.0f * kUnit;
    atlas.lineGap_ = 1.0f * kUnit;
    atlas.latin_.assign(256, Glyph{});

    EasyVertex quads[64 * 4];
    const int cellH = kCellUnits * kUnit;
    int penX = 1;
    int penY = 1;  // top-down rows of the atlas
    for (int c = 32; c < 127; ++c) {
        char text[2] = {static_cast<char>(c), 0};
        int advance = stb_easy_font_width(text);
        int cellW = std::max(1, advance * kUnit);
        if (penX + cellW + 1 > kSide) {
            penX = 1;
            penY += cellH + 1;
        }
        int n = stb_easy_font_print(0, 0, text, nullptr, quads, sizeof quads);
        for (int q = 0; q < n; ++q) {
            const EasyVertex* v = quads + q * 4;
            float x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
            float x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
            float y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
            float y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
            for (int py = static_cast<int>(y0 * kUnit); py < static_cast<int>(y1 * kUnit); ++py) {
                for (int px = static_cast<int>(x0 * kUnit); px < static_cast<int>(x1 * kUnit);
                     ++px) {
                    int ax = penX + px;
                    int ay = penY + py;
                    if (ax >= 0 && ax < kSide && ay >= 0 && ay < kSide && py < cellH) {
                        out[static_cast<size_t>((kSide - 1 - ay) * kSide + ax)] = 255;
                    }
                }
            }
        }
        const float inv = 1.0f / kSide;
        Glyph g;
        g.uv = {static_cast<float>(penX) * inv, 1.0f - static_cast<float>(penY + cellH) * inv,
                static_cast<float>(cellW) * inv, static_cast<float>(cellH) * inv};
        g.x0 = 0.0f;
        g.x1 = static_cast<float>(cellW);
        g.y0 = static_cast<float>((kBaselineUnits - kCellUnits) * kUnit);
        g.y1 = static_cast<float>(kBaselineUnits * kUnit);
        g.advance = static_cast<float>(advance * kUnit);
        atlas.latin_[static_cast<size_t>(c)] = g;
        penX += cellW + 1;
    }
    atlas.missing_ = atlas.latin_['?'];
    tex->Apply();
    atlas.texture_ = std::move(tex);
}

}  // namespace engine

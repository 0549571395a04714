/*
 * Loads a font and bakes its glyphs into one texture atlas per pixel size. The loaders produce a
 * font that owns its raw bytes and the stb face reading them; Atlas bakes a size on its first
 * request and returns the kept atlas afterwards. Bake measures and packs the glyph boxes, renders
 * them once, then converts the results into metrics with y up and a bottom-up texture. Lookups and
 * kerning then run on the finished atlas, which borrows the font's face and so must not outlive
 * the font.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

// stb's single-file libraries, private to this file (STBTT_STATIC keeps the symbols local).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

// stb's info keeps a pointer into the font data instead of a copy, so bytes_ must stay unchanged
// for as long as this exists.
struct Font::Face {
    stbtt_fontinfo info;
};

namespace {

/// What every TrueType atlas holds: ASCII, Latin-1, general punctuation (dashes, quotes, the
/// ellipsis) and the euro sign.
struct Range {
    int first;
    int count;
};
// Keep the ranges ascending and disjoint: Bake appends glyphs in this order, and Find runs a
// binary search over those from 256 up. They add up to 95 + 96 + 24 + 1 = 216 glyphs.
constexpr std::array<Range, 4> kRanges = {{{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}}};

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;

// Resource files are read whole, up to the resource cap (a bad file is refused, not swallowed).
bool ReadAll(const std::string& path, std::string& out) {
    std::optional<std::string> bytes = files::ReadBounded(path, files::kMaxResourceBytes);
    if (!bytes) {
        // On failure `out` is left as it was.
        return false;
    }
    out = std::move(*bytes);
    return true;
}

constexpr int kMaxAtlasSide = 4096;

// The smallest power-of-two side from 64 up whose square holds every glyph's box (with one
// texel of padding); the largest side when nothing smaller does. Packs boxes only: nothing is
// rendered.
int PackedSide(const stbtt_fontinfo& info, std::array<stbtt_pack_range, kRanges.size()>& ranges,
               std::vector<stbrp_rect>& rects) {
    int side = 64;
    // Tries 64, 128 and so on up to 2048; 4096 is returned without a trial, so glyphs may still
    // fail to fit there.
    for (; side < kMaxAtlasSide; side *= 2) {
        stbtt_pack_context pc;
        // Null pixels are fine because this context only packs. The padding and the oversampling
        // must match those in Bake, or the side found here would be for boxes of another size.
        if (!stbtt_PackBegin(&pc, nullptr, side, side, 0, 1, nullptr)) {
            break;
        }
        stbtt_PackSetOversampling(&pc, 1, 1);
        const int n = stbtt_PackFontRangesGatherRects(
            &pc, &info, ranges.data(), static_cast<int>(ranges.size()), rects.data());
        stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
        stbtt_PackEnd(&pc);
        const bool all = std::all_of(rects.begin(), rects.begin() + n,
                                     [](const stbrp_rect& r) { return r.was_packed != 0; });
        if (all) {
            break;
        }
    }
    return side;
}

}  // namespace

// Defined here because destroying the unique_ptr needs Face to be a complete type, which it isn't
// in the header.
Font::~Font() = default;

// Codes below latin_'s size index it directly, the others are searched for in extra_. An entry
// with neither advance nor box counts as absent, so a newline or U+0085 yields missing_, while a
// space is found through its advance.
const Glyph& FontAtlas::Find(char32_t c) const {
    if (c < latin_.size()) {
        const Glyph& g = latin_[c];
        if (g.advance > 0.0f || g.visible()) {
            return g;
        }
    } else {
        auto it = std::lower_bound(extra_.begin(), extra_.end(), c,
                                   [](const auto& e, char32_t v) { return e.first < v; });
        if (it != extra_.end() && it->first == c) {
            return it->second;
        }
    }
    return missing_;
}

// stb answers in font units, which kernScale_ turns into atlas pixels. An atlas without a face or
// scale has no kerning.
float FontAtlas::Kerning(char32_t a, char32_t b) const {
    if (!face_ || kernScale_ == 0.0f) {
        return 0.0f;
    }
    const auto* info = static_cast<const stbtt_fontinfo*>(face_);
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b))) *
           kernScale_;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::string bytes;
    if (!ReadAll(path, bytes)) {
        Log::Error("Font: cannot read {}", path);
        return nullptr;
    }
    return FromBytes(std::move(bytes), path);
}

// The bytes move into the font before their address is taken: stb keeps that address, and moving a
// short string can change it.
std::unique_ptr<Font> Font::FromBytes(std::string bytes, std::string name) {
    std::unique_ptr<Font> font(new Font());
    font->name(std::move(name));
    font->bytes_ = std::move(bytes);
    font->face_ = std::make_unique<Face>();
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes_.data());
    // Data under 12 bytes gets -1, the value stb itself gives for data it doesn't recognise, so
    // one test below refuses both.
    int offset = font->bytes_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset)) {
        Log::Error("Font: {} is not a TrueType font", font->name());
        return nullptr;
    }
    return font;
}

std::unique_ptr<Font> Font::Builtin() {
    std::unique_ptr<Font> font(new Font());
    font->name("Builtin");
    font->builtin_ = true;
    return font;
}

// Candidates are tried in order. A path that isn't a regular file is skipped silently; one that
// fails to load is logged by Load and the next is tried. The result is never null.
std::unique_ptr<Font> Font::LoadDefault(const std::string& assetsDir) {
    const std::string candidates[] = {
        assetsDir + "/Fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    for (const std::string& path : candidates) {
        // With an error code the check reports failure as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            if (auto font = Load(path)) {
                return font;
            }
        }
    }
    Log::Warning(
        "Font: DejaVu Sans not found (install fonts-dejavu-core); using the built-in bitmap font");
    return Builtin();
}

// The size is clamped before the lookup, so requests for 300 and 256 share one atlas, and
// ScaleFor(300) makes up the difference with 300 / 256. Each atlas is held by pointer in the map,
// so references returned earlier stay valid as sizes are added.
const FontAtlas& Font::Atlas(int pixelSize) {
    if (builtin_) {
        pixelSize = 0;  // one atlas for every size
    } else {
        pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    }
    auto it = atlases_.find(pixelSize);
    if (it == atlases_.end()) {
        auto atlas = std::make_unique<FontAtlas>();
        if (builtin_) {
            BakeBuiltin(*atlas);
        } else {
            Bake(*atlas, pixelSize);
        }
        it = atlases_.emplace(pixelSize, std::move(atlas)).first;
    }
    return *it->second;
}

void Font::Bake(FontAtlas& atlas, int pixelSize) const {
    const stbtt_fontinfo& info = face_->info;
    int total = 0;
    for (const Range& r : kRanges) {
        total += r.count;
    }
    std::vector<stbtt_packedchar> chars(static_cast<size_t>(total));
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
    int at = 0;
    for (size_t i = 0; i < kRanges.size(); ++i) {
        // STBTT_POINT_SIZE makes stb scale the em, not the ascent-to-descent height, to pixelSize.
        // The metrics below use the same mapping, so glyphs and line heights agree.
        ranges[i].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        ranges[i].first_unicode_codepoint_in_range = kRanges[i].first;
        ranges[i].num_chars = kRanges[i].count;
        // Each range writes into its own slice of `chars`, starting at 0, 95, 191 and 215.
        ranges[i].chardata_for_range = chars.data() + at;
        at += kRanges[i].count;
    }
    // The glyphs' boxes first, then the smallest square side they pack into, then one render:
    // a guess at the side from the pixel size alone came out up to twice too long, and every
    // failed guess rendered every glyph.
    std::vector<stbrp_rect> rects(static_cast<size_t>(total));
    const int side = PackedSide(info, ranges, rects);
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context pc;
    // If this fails, `chars` stays zeroed and every glyph comes out empty.
    if (stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) {
        stbtt_PackSetOversampling(&pc, 1, 1);
        const int n = stbtt_PackFontRangesGatherRects(
            &pc, &info, ranges.data(), static_cast<int>(ranges.size()), rects.data());
        stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
        // Draws the glyphs and also fills `chars` with their boxes, offsets and advances, which
        // toGlyph reads.
        stbtt_PackFontRangesRenderIntoRects(&pc, &info, ranges.data(),
                                            static_cast<int>(ranges.size()), rects.data());
        stbtt_PackEnd(&pc);
    }

    // Pixels per font unit. With 2048 units to the em at 16 pixels it is 1/128, so an ascent of
    // 1920 units becomes 15 pixels.
    float em = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    atlas.pixelSize_ = pixelSize;
    atlas.ascent_ = static_cast<float>(asc) * em;
    atlas.descent_ = static_cast<float>(desc) * em;
    atlas.lineGap_ = static_cast<float>(gap) * em;
    atlas.kernScale_ = em;
    atlas.face_ = &info;
    // Codes that no range covers, such as 0 to 31 and 127 to 159, keep this blank glyph, which
    // Find treats as absent.
    atlas.latin_.assign(256, Glyph{});

    const float inv = 1.0f / static_cast<float>(side);
    auto toGlyph = [&](const stbtt_packedchar& p) {
        Glyph g;
        // stb's atlas rows run top down; the texture's run bottom up.
        g.uv = {p.x0 * inv, 1.0f - p.y1 * inv, (p.x1 - p.x0) * inv, (p.y1 - p.y0) * inv};
        g.x0 = p.xoff;
        g.x1 = p.xoff2;
        // stb's offsets grow downwards, so negating them also swaps top and bottom: yoff -12 and
        // yoff2 3 give y0 = -3 and y1 = 12.
        g.y0 = -p.yoff2;
        g.y1 = -p.yoff;
        g.advance = p.xadvance;
        return g;
    };
    at = 0;
    for (const Range& r : kRanges) {
        for (int i = 0; i < r.count; ++i) {
            auto cp = static_cast<char32_t>(r.first + i);
            Glyph g = toGlyph(chars[static_cast<size_t>(at + i)]);
            if (cp < 256) {
                atlas.latin_[cp] = g;
            } else {
                atlas.extra_.emplace_back(cp, g);
            }
        }
        at += r.count;
    }
    // Copied only after the loop has filled latin_; earlier it would be blank.
    atlas.missing_ = atlas.latin_['?'];

    auto tex = std::make_unique<Texture2D>(side, side, TextureFormat::Alpha8);
    tex->name(name() + " atlas " + std::to_string(pixelSize));
    tex->wrapMode(TextureWrapMode::Clamp);
    auto& out = tex->data();
    for (int y = 0; y < side; ++y) {
        // Row 0 of stb's bitmap lands in the last row of the texture, matching the 1 - y1 in
        // toGlyph. Change both or neither.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * side, side,
                    out.begin() + static_cast<std::ptrdiff_t>(side - 1 - y) * side);
    }
    tex->Apply();
    atlas.texture_ = std::move(tex);
}

}  // namespace engine

/*
 * Breaks UTF-8 text into byte ranges with widths, then places each range's glyphs in the
 * rectangle. BreakLines works in atlas pixels and LayoutText converts to local units with the
 * scale. Both passes decode with NextCodePoint and must treat carriage returns and kerning alike,
 * or the drawn text would not match the widths used to align it.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

namespace engine {

// Needs i below s.size(). It moves i by at least one byte even on malformed input, so decoding
// loops end.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // The lead byte's high bits give the number of bytes to follow: 110 means one, 1110 two, 11110
    // three.
    int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;  // a stray continuation byte, an invalid lead byte or a cut-off sequence
        return U'\uFFFD';
    }
    // Keeps the lead byte's payload bits, then each following byte adds six: E2 82 AC gives 2,
    // then 0x82, then 0x20AC.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + static_cast<size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Skips just the lead byte, so the byte that broke the sequence gets decoded on its
            // own next.
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

namespace {

/// Breaks `text` into lines; widths in atlas pixels.
void BreakLines(std::string_view text, const FontAtlas& atlas, float maxWidth, bool wrap,
                std::vector<TextLine>& lines) {
    // At least one line results, even for empty text, and a final newline adds an empty line:
    // "a\n" gives ranges 0-1 and 2-2.
    lines.clear();
    size_t pos = 0;
    for (;;) {
        TextLine line{pos, pos, 0.0f};
        size_t i = pos;
        size_t breakAt = std::string_view::npos;  // end of the text before the last space
        size_t resumeAt = 0;                      // where the next line starts after it
        float widthAtBreak = 0.0f;
        float width = 0.0f;
        char32_t prev = 0;
        bool newline = false;
        bool wrapped = false;
        while (i < text.size()) {
            size_t at = i;
            char32_t c = NextCodePoint(text, i);
            if (c == U'\n') {
                line.end = at;
                pos = i;
                newline = true;
                break;
            }
            if (c == U'\r') {
                continue;
            }
            float adv = atlas.Find(c).advance + (prev ? atlas.Kerning(prev, c) : 0.0f);
            // Spaces may hang past the edge without wrapping. Requiring at > line.begin keeps
            // something on each line, so a tiny width can't loop forever. With advances of 10 and
            // a width of 55, "aaa bbb" overflows at the second b, ends the line at byte 3 with
            // width 30 and resumes at byte 4.
            if (wrap && c != U' ' && width + adv > maxWidth && at > line.begin) {
                if (breakAt != std::string_view::npos) {
                    line.end = breakAt;
                    width = widthAtBreak;
                    pos = resumeAt;
                } else {
                    line.end = at;  // one word wider than the line: cut it
                    pos = at;
                }
                wrapped = true;
                break;
            }
            if (c == U' ') {
                if (prev != U' ') {  // a run of spaces breaks before its first one
                    breakAt = at;
                    widthAtBreak = width;
                }
                // Moves on with each space, so the next line starts after the whole run.
                resumeAt = i;
            }
            width += adv;
            prev = c;
        }
        if (!newline && !wrapped) {
            line.end = text.size();
        }
        line.width = width;
        lines.push_back(line);
        if (!newline && !wrapped) {
            break;
        }
    }
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const FontAtlas& atlas,
                            const TextLayoutSettings& s, std::vector<TextLine>& lines,
                            UiMesh* out) {
    TextLayoutResult result;
    const float scale = s.scale > 0.0f ? s.scale : 1.0f;
    const Rect& r = s.rect;
    // The width is divided by the scale because glyph advances are in atlas pixels.
    BreakLines(text, atlas, r.width / scale, s.wrap, lines);

    const float lineHeight = atlas.lineHeight() * s.lineSpacing * scale;
    const float fontHeight = (atlas.ascent() - atlas.descent()) * scale;
    size_t count = lines.size();
    if (s.truncate) {
        // Whole lines only: the first needs the font's height, each further one a line step.
        size_t fit = 0;
        // For font height 16, line step 20 and rectangle height 40, lines end at 16, 36 and 56, so
        // two fit. Half an atlas pixel of slack absorbs rounding.
        while (fit < count &&
               fontHeight + lineHeight * static_cast<float>(fit) <= r.height + 0.5f * scale) {
            ++fit;
        }
        count = fit;
    }
    for (size_t i = 0; i < count; ++i) {
        result.width = std::fmax(result.width, lines[i].width * scale);
    }
    result.lines = static_cast<int>(count);
    result.height = count ? fontHeight + lineHeight * static_cast<float>(count - 1) : 0.0f;
    if (!out || count == 0) {
        return result;
    }

    // Relies on TextAnchor listing left, center, right for each row from the top: MiddleRight is
    // 5, so column 2 and row 1.
    int column = static_cast<int>(s.alignment) % 3;
    int row = static_cast<int>(s.alignment) / 3;
    float top = row == 0   ? r.yMax()
                : row == 1 ? r.center().y + result.height * 0.5f
                           : r.yMin() + result.height;
    for (size_t li = 0; li < count; ++li) {
        const TextLine& line = lines[li];
        float w = line.width * scale;
        float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
        // Y grows upward, so each further line subtracts another step.
        float baseline = top - atlas.ascent() * scale - lineHeight * static_cast<float>(li);
        char32_t prev = 0;
        size_t i = line.begin;
        while (i < line.end) {
            char32_t c = NextCodePoint(text, i);
            if (c == U'\r') {
                continue;
            }
            if (prev) {
                x += atlas.Kerning(prev, c) * scale;
            }
            const Glyph& g = atlas.Find(c);
            // Glyphs without a shape add no quad but still advance x.
            if (g.visible()) {
                Rect box = Rect::MinMax(x + g.x0 * scale, baseline + g.y0 * scale, x + g.x1 * scale,
                                        baseline + g.y1 * scale);
                out->AddRect(box, g.uv);
            }
            x += g.advance * scale;
            prev = c;
        }
    }
    return result;
}

}  // namespace engine

// TextLayout: places the glyphs of a UTF-8 string in a rectangle — lines broken at newlines
// and, when wrapping, between words; aligned horizontally per line and vertically as a block;
// lines that do not fit dropped when truncating.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiMesh.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      ///< break lines wider than the rectangle
    bool truncate = true;  ///< drop lines below the rectangle
    float lineSpacing = 1.0f;
    float scale = 1.0f;  ///< atlas pixels to local units
};

struct TextLine {
    size_t begin = 0;  ///< byte range of the line's text
    size_t end = 0;
    float width = 0.0f;
};

struct TextLayoutResult {
    float width = 0.0f;   ///< widest line, local units
    float height = 0.0f;  ///< all lines, local units
    int lines = 0;        ///< lines drawn
};

/// Lays `text` out; appends glyph quads to `out` when given. `lines` is scratch space.
TextLayoutResult LayoutText(std::string_view text, const FontAtlas& atlas,
                            const TextLayoutSettings& settings, std::vector<TextLine>& lines,
                            UiMesh* out);

/// Decodes one UTF-8 code point at `i` and advances `i`; U+FFFD for malformed bytes.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace engine

/*
 * Stores a label's settings, marks its geometry dirty when one really changes, and leaves glyph
 * placement to LayoutText. Building the mesh also records the canvas scale and atlas texture,
 * which measuring and mainTexture read afterwards.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::text(std::string_view t) {
    if (t != text_) {
        text_.assign(t);
        SetVerticesDirty();
    }
}

Font* Text::font() const {
    if (Font* f = font_.get()) {
        return f;
    }
    // Looked up on each call and not stored, so a label without its own font follows the current
    // default; null when there is no UI system.
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->defaultFont() : nullptr;
}

void Text::font(Font* f) {
    if (font_.get() != f) {
        font_ = f;
        SetVerticesDirty();
    }
}

void Text::fontSize(int size) {
    // Negative sizes become 0, which draws nothing and measures as empty.
    size = std::max(size, 0);
    if (fontSize_ != size) {
        fontSize_ = size;
        SetVerticesDirty();
    }
}

void Text::alignment(TextAnchor a) {
    if (alignment_ != a) {
        alignment_ = a;
        SetVerticesDirty();
    }
}

void Text::horizontalOverflow(HorizontalWrapMode m) {
    if (horizontal_ != m) {
        horizontal_ = m;
        SetVerticesDirty();
    }
}

void Text::verticalOverflow(VerticalWrapMode m) {
    if (vertical_ != m) {
        vertical_ = m;
        SetVerticesDirty();
    }
}

void Text::lineSpacing(float s) {
    // NaN differs even from itself, so without the finite test it would dirty the label on each
    // call.
    if (std::isfinite(s) && lineSpacing_ != s) {
        lineSpacing_ = s;
        SetVerticesDirty();
    }
}

Texture* Text::mainTexture() const {
    return atlasTexture_.value.get();
}

TextLayoutResult Text::Measure(bool wrap) {
    Font* f = font();
    const RectTransform* rt = rectTransform();
    if (!f || !rt || fontSize_ <= 0) {
        return {};
    }
    float canvasScale = lastScale_.value > 0.0f ? lastScale_.value : 1.0f;
    int pixels = std::max(1, static_cast<int>(std::lround(fontSize_ * canvasScale)));
    const FontAtlas& atlas = f->Atlas(pixels);
    TextLayoutSettings s;
    s.rect = rt->rect();
    s.wrap = wrap;
    // Truncation is off so that the height covers the whole text, even when the rectangle is too
    // short for it.
    s.truncate = false;
    s.lineSpacing = lineSpacing_;
    // Dividing by the canvas scale returns to canvas units: size 14 at scale 2 picks a 28-pixel
    // atlas yet still measures as size 14.
    s.scale = atlas.ScaleFor(pixels) / canvasScale;
    return LayoutText(text_, atlas, s, lines_.value, nullptr);
}

float Text::preferredWidth() {
    return Measure(false).width;
}

float Text::preferredHeight() {
    return Measure(horizontal_ == HorizontalWrapMode::Wrap).height;
}

void Text::OnPopulateMesh(UiMesh& mesh, float canvasScale) {
    // Recorded before the early return, so even an empty label measures with the current scale
    // later.
    lastScale_.value = canvasScale;
    Font* f = font();
    const RectTransform* rt = rectTransform();
    if (!f || !rt || fontSize_ <= 0 || text_.empty()) {
        return;
    }
    // Glyphs are baked at the size they appear on screen, so text stays sharp when scaled.
    int pixels = std::max(1, static_cast<int>(std::lround(fontSize_ * canvasScale)));
    const FontAtlas& atlas = f->Atlas(pixels);
    // Kept with the mesh because the glyph UVs added below refer to this very atlas.
    atlasTexture_.value = atlas.texture();
    TextLayoutSettings s;
    s.rect = rt->rect();
    s.alignment = alignment_;
    s.wrap = horizontal_ == HorizontalWrapMode::Wrap;
    s.truncate = vertical_ == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing_;
    s.scale = atlas.ScaleFor(pixels) / canvasScale;
    LayoutText(text_, atlas, s, lines_.value, &mesh);
}

}  // namespace engine

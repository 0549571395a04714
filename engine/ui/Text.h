// Text: a label drawn with a font (DejaVu Sans unless set) at a size in canvas units, with a
// colour, an alignment, wrapping and line spacing. Its geometry is rebuilt only when the text,
// its settings or its rectangle change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
public:
    const std::string& text() const { return text_; }
    /// Setting the same text again does nothing (and allocates nothing).
    void text(std::string_view t);

    /// The font set on the label, or the UI's default font.
    Font* font() const;
    void font(Font* f);
    int fontSize() const { return fontSize_; }
    void fontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void horizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void verticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float s);

    /// Size the text needs without wrapping, and its height when wrapped to the current width.
    float preferredWidth();
    float preferredHeight();

    Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(UiMesh& mesh, float canvasScale) override;

private:
    friend void RegisterUiTypes();
    TextLayoutResult Measure(bool wrap);

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;

    Transient<Ref<Texture2D>> atlasTexture_;
    Transient<std::vector<TextLine>> lines_;
    Transient<float> lastScale_;
};

}  // namespace engine

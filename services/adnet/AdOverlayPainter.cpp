/*
 * Turns the overlay's state into a flat list of plain and glyph quads, which Draw submits in list
 * order. Paint finds a font, appends the banner strips, then lays the full-screen ad over them
 * from backdrop to close button. Rects from the overlay have their origin at the top left and pass
 * through Flip once, after which y counts upwards. Text buffers are kept per world and reused by
 * each piece of text, so one is copied into quads before the next is laid out. The close button
 * locator uses the same rect as the painted button.
 */
#include "services/adnet/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"
#include "services/adnet/AdOverlay.h"

namespace adnet {
namespace {

const engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.85f};
const engine::Color kCard{0.96f, 0.96f, 0.94f, 1.0f};
const engine::Color kBadge{0.98f, 0.77f, 0.1f, 1.0f};  // the "Ad" badge colour
const engine::Color kBadgeText{0.12f, 0.1f, 0.05f, 1.0f};
const engine::Color kStrip{0.16f, 0.17f, 0.2f, 1.0f};
const engine::Color kStripEdge{0.75f, 0.75f, 0.78f, 1.0f};
const engine::Color kStripTitle{0.96f, 0.96f, 0.97f, 1.0f};
const engine::Color kStripId{0.66f, 0.68f, 0.72f, 1.0f};
const engine::Color kTitle{0.11f, 0.12f, 0.14f, 1.0f};
const engine::Color kUnitId{0.42f, 0.43f, 0.46f, 1.0f};
const engine::Color kCountdown{0.16f, 0.17f, 0.2f, 1.0f};
const engine::Color kCloseDisc{0.1f, 0.1f, 0.1f, 0.9f};
const engine::Color kCloseCross{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kBarTrack{0.8f, 0.8f, 0.8f, 1.0f};
const engine::Color kBarFill{0.2f, 0.6f, 0.95f, 1.0f};
const engine::Color kBarDone{0.25f, 0.75f, 0.3f, 1.0f};

// Floor for the font size; text that is still too wide at this size runs past its box instead of
// shrinking further.
constexpr int kMinTextPixels = 6;

// Scratch space of the text layout and the font when the world has no UI to lend its own; one
// per world, owned by its resources, so a steady frame allocates nothing.
struct TextScratch final : engine::Object {
    std::unique_ptr<engine::Font> ownFont;
    bool fontTried = false;
    std::vector<engine::TextLine> lines;
    engine::UiMesh mesh;
};

TextScratch* ScratchOf(engine::World& world) {
    if (auto* s = world.GetService<TextScratch>()) {
        return s;
    }
    auto owned = std::make_unique<TextScratch>();
    // Taken before the move below empties `owned`. The resources own the object, and the service
    // entry is just a plain pointer for finding it again.
    TextScratch* s = owned.get();
    world.resources().Add(typeid(TextScratch), "adnet/OverlayText", std::move(owned));
    world.SetService<TextScratch>(s);
    return s;
}

engine::Font* FontOf(engine::World& world, TextScratch& scratch) {
    // The UI's font wins whenever a UI system exists, and its result is passed on as it is; Writer
    // skips the words if it is null.
    if (auto* ui = world.GetService<engine::UiSystem>()) {
        return ui->defaultFont();
    }
    if (!scratch.fontTried) {
        // Set before loading, so a failed load is not repeated on every frame.
        scratch.fontTried = true;
        scratch.ownFont = engine::Font::LoadDefault(world.assetsDir());
        if (!scratch.ownFont) {
            scratch.ownFont = engine::Font::Builtin();
        }
    }
    return scratch.ownFont.get();
}

// Converts a rect given with origin top-left into the 2D pass's bottom-left pixels.
engine::Rect Flip(engine::Rect r, int screenHeight) {
    // The rect's bottom edge becomes its new y: a strip 150 high at y 1770 on a 1920-pixel screen
    // lands at y 0. Flipping twice gives the original rect back.
    return {r.x, static_cast<float>(screenHeight) - r.y - r.height, r.width, r.height};
}

void Box(std::vector<OverlayQuad>& out, engine::Rect r, engine::Color c) {
    // The corner order must stay as OverlayQuad documents it, since the default texture
    // coordinates follow the same order.
    out.push_back({{engine::Vector2{r.x, r.y}, engine::Vector2{r.x, r.yMax()},
                    engine::Vector2{r.xMax(), r.yMax()}, engine::Vector2{r.xMax(), r.y}},
                   c});
}

void Frame(std::vector<OverlayQuad>& out, engine::Rect r, float t, engine::Color c) {
    // The four bars lie inside the rect and overlap at its corners, which does not show with an
    // opaque colour.
    Box(out, {r.x, r.y, r.width, t}, c);
    Box(out, {r.x, r.yMax() - t, r.width, t}, c);
    Box(out, {r.x, r.y, t, r.height}, c);
    Box(out, {r.xMax() - t, r.y, t, r.height}, c);
}

// A bar of thickness `t` from a to b.
void Line(std::vector<OverlayQuad>& out, engine::Vector2 a, engine::Vector2 b, float t,
          engine::Color c) {
    engine::Vector2 d{b.x - a.x, b.y - a.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points have no direction, and the division below would be by zero.
    if (len <= 0.0f) {
        return;
    }
    // Half the thickness, at right angles to the line. From (0, 0) to (10, 0) with `t` 2 this is
    // (0, 1), so the bar spans y -1 to 1.
    engine::Vector2 n{-d.y / len * t * 0.5f, d.x / len * t * 0.5f};
    out.push_back({{engine::Vector2{a.x - n.x, a.y - n.y}, engine::Vector2{a.x + n.x, a.y + n.y},
                    engine::Vector2{b.x + n.x, b.y + n.y}, engine::Vector2{b.x - n.x, b.y - n.y}},
                   c});
}

// Words on one or more lines, aligned in `box`, at `pixels` to the em; shrunk to fit the box's
// width (unit ids have no spaces to break at).
class Writer {
public:
    Writer(engine::Font* font, TextScratch* scratch, std::vector<OverlayQuad>& out)
        : font_(font), out_(out) {
        // Borrowed buffers keep their capacity between frames; without a scratch the writer uses
        // its own, which last as long as it does.
        if (scratch != nullptr) {
            lines_ = &scratch->lines;
            mesh_ = &scratch->mesh;
        } else {
            lines_ = &ownLines_;
            mesh_ = &ownMesh_;
        }
    }

    void Text(std::string_view text, engine::Rect box, float pixels, engine::Color color,
              engine::TextAnchor alignment) {
        if (font_ == nullptr || text.empty() || box.width <= 0.0f || box.height <= 0.0f) {
            return;
        }
        int size = std::max(kMinTextPixels, static_cast<int>(std::lround(pixels)));
        engine::TextLayoutSettings s;
        s.rect = box;
        s.alignment = alignment;
        // Wrapping and truncation are off so that the first pass measures the full width of the
        // text, which the shrinking below depends on.
        s.wrap = false;
        s.truncate = false;
        const engine::FontAtlas* atlas = &font_->Atlas(size);
        s.scale = atlas->ScaleFor(size);
        // With no mesh given, this pass is used for its width alone.
        float width = engine::LayoutText(text, *atlas, s, *lines_, nullptr).width;
        if (width > box.width && size > kMinTextPixels) {
            // Scales the size by the overshoot: 40 pixels with a text 500 wide in a box of 400
            // gives 32. The cast rounds down, which favours fitting. Atlas and scale are then
            // fetched again, because both go with the size.
            size = std::max(kMinTextPixels, static_cast<int>(size * box.width / width));
            atlas = &font_->Atlas(size);
            s.scale = atlas->ScaleFor(size);
        }
        // The mesh may still hold the glyphs of the previous text, which would otherwise be copied
        // out again below.
        mesh_->Clear();
        engine::LayoutText(text, *atlas, s, *lines_, mesh_);
        const auto& v = mesh_->vertices();
        // Each group of four vertices becomes one quad, with corners and texture coordinates taken
        // in mesh order; the `i + 3` test leaves out an incomplete group.
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            OverlayQuad q;
            q.color = color;
            // Has to be the atlas of the final layout, since the texture coordinates refer to it.
            q.texture = atlas->texture();
            for (size_t k = 0; k < 4; ++k) {
                q.corners[k] = v[i + k].position;
                q.uvs[k] = v[i + k].uv;
            }
            out_.push_back(q);
        }
    }

private:
    engine::Font* font_;
    std::vector<OverlayQuad>& out_;
    // May point at this object's own members below, so a Writer is passed by reference; a copy
    // would still point into the original.
    std::vector<engine::TextLine>* lines_ = nullptr;
    engine::UiMesh* mesh_ = nullptr;
    std::vector<engine::TextLine> ownLines_;
    engine::UiMesh ownMesh_;
};

void PaintBanners(const AdOverlay& overlay, int screenWidth, int screenHeight, Writer& write,
                  std::vector<OverlayQuad>& out) {
    for (const AdOverlay::Strip& strip : overlay.VisibleBanners(screenWidth, screenHeight)) {
        engine::Rect r = Flip(strip.pixels, screenHeight);
        Box(out, r, kStrip);
        // At least one pixel, so that the frame does not vanish on a low strip.
        float edge = std::max(1.0f, r.height * 0.04f);
        Frame(out, r, edge, kStripEdge);
        // Limited by width as well as height, so a narrow strip keeps room for words. A 960 by 150
        // strip gives 60, hence a badge 96 wide.
        float badge = std::min(r.height * 0.4f, r.width * 0.2f);
        engine::Rect badgeRect{r.x + edge * 2, r.yMax() - edge * 2 - badge, badge * 1.6f, badge};
        Box(out, badgeRect, kBadge);
        write.Text("Ad", badgeRect, badge * 0.7f, kBadgeText, engine::TextAnchor::MiddleCenter);
        // The headline and the unit id in the middle of the strip, clear of the badge.
        float side = badgeRect.xMax() - r.x + edge * 2;
        // The badge's space is left free on both sides to keep the words centred. On that
        // 960-pixel strip `side` is 12 + 96 + 12 = 120, leaving 720 for the words.
        engine::Rect words{r.x + side, r.y + edge, r.width - 2 * side, r.height - 2 * edge};
        // With y upwards, the unit id gets the lower 42 percent and the headline the rest.
        float split = words.y + words.height * 0.42f;
        write.Text(AdOverlay::kTitle, {words.x, split, words.width, words.yMax() - split},
                   r.height * 0.3f, kStripTitle, engine::TextAnchor::LowerCenter);
        write.Text(strip.adUnitId, {words.x, words.y, words.width, split - words.y},
                   r.height * 0.18f, kStripId, engine::TextAnchor::MiddleCenter);
    }
}

}  // namespace

engine::Rect AdOverlayPainter::CardRect(int screenWidth, int screenHeight) {
    // On 1080 by 1920 the card is 756 by 1152 with its corner at (162, 384).
    float w = static_cast<float>(screenWidth) * 0.7f;
    float h = static_cast<float>(screenHeight) * 0.6f;
    return {(static_cast<float>(screenWidth) - w) * 0.5f,
            (static_cast<float>(screenHeight) - h) * 0.5f, w, h};
}

void AdOverlayPainter::Paint(const AdOverlay& overlay, int screenWidth, int screenHeight,
                             std::vector<OverlayQuad>& out) {
    engine::Font* font = nullptr;
    // Without a world the font stays null, and Writer then drops every text while the shapes are
    // still painted.
    if (engine::World::HasCurrent()) {
        engine::World& world = engine::World::Current();
        font = FontOf(world, *ScratchOf(world));
    }
    Paint(overlay, screenWidth, screenHeight, out, font);
}

void AdOverlayPainter::Paint(const AdOverlay& overlay, int screenWidth, int screenHeight,
                             std::vector<OverlayQuad>& out, engine::Font* font) {
    TextScratch* scratch = nullptr;
    // The scratch belongs to the current world even when the caller supplies the font, and it is
    // not created when there are no words to lay out.
    if (font != nullptr && engine::World::HasCurrent()) {
        scratch = ScratchOf(engine::World::Current());
    }
    Writer write(font, scratch, out);
    PaintBanners(overlay, screenWidth, screenHeight, write, out);
    const AdOverlay::FullScreen* ad = overlay.Current();
    if (ad == nullptr) {
        return;
    }
    Box(out, {0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
        kBackdrop);
    engine::Rect card = Flip(CardRect(screenWidth, screenHeight), screenHeight);
    Box(out, card, kCard);
    float badge = card.height * 0.08f;
    // One and a half badge heights below the card's top edge leaves a gap of half a badge above
    // it, equal to the gap on the left.
    engine::Rect badgeRect{card.x + badge * 0.5f, card.yMax() - badge * 1.5f, badge * 1.6f, badge};
    Box(out, badgeRect, kBadge);
    write.Text("Ad", badgeRect, badge * 0.7f, kBadgeText, engine::TextAnchor::MiddleCenter);

    // Headline in the upper half, the unit id under it, the count-down above its bar. The
    // caption's first line is the unit id, the rest the count-down. Sizes follow the card's
    // height, but a narrow (portrait) card scales them down with its width.
    const float em = std::min(card.height, card.width * 0.9f);
    const engine::Rect inner{card.x + card.width * 0.06f, card.y, card.width * 0.88f, card.height};
    // Fractions count from the card's bottom edge. For a card 1152 high at y 384, `band(0.54f,
    // 0.80f)` starts near y 1006 and is about 300 high.
    auto band = [&](float from, float to) {
        return engine::Rect{inner.x, card.y + card.height * from, inner.width,
                            card.height * (to - from)};
    };
    // On a 756 by 1152 card `em` is 680.4, limited by the width, so the headline asks for about
    // 109 pixels before any shrinking.
    write.Text(AdOverlay::kTitle, band(0.54f, 0.80f), em * 0.16f, kTitle,
               engine::TextAnchor::MiddleCenter);
    // Kept in a named string because `text` is a view into it and is used until the count-down has
    // been written.
    const std::string caption = overlay.Caption();
    const size_t newline = caption.find('\n');
    const std::string_view text(caption);
    // Without a newline, as for an interstitial, `newline` is npos and the substring is the whole
    // caption.
    write.Text(text.substr(0, newline), band(0.38f, 0.52f), em * 0.065f, kUnitId,
               engine::TextAnchor::MiddleCenter);
    if (newline != std::string::npos) {
        write.Text(text.substr(newline + 1), band(0.17f, 0.30f), em * 0.075f, kCountdown,
                   engine::TextAnchor::MiddleCenter);
    }
    if (ad->format == AdFormat::Rewarded) {
        double total = overlay.settings().rewardCountdownSeconds;
        // The share of the count-down that has passed: 2 of 5 seconds left gives 0.6. A total of
        // zero skips the division and shows a full bar.
        float done = total > 0.0 ? static_cast<float>(1.0 - ad->countdownLeft / total) : 1.0f;
        engine::Rect bar{card.x + card.width * 0.1f, card.y + card.height * 0.1f, card.width * 0.8f,
                         card.height * 0.05f};
        Box(out, bar, kBarTrack);
        // The clamp keeps the fill inside its track whatever the count-down holds. The colour
        // follows the earned flag, not the fill, so it changes together with the caption.
        Box(out, {bar.x, bar.y, bar.width * std::clamp(done, 0.0f, 1.0f), bar.height},
            ad->rewardEarned ? kBarDone : kBarFill);
    }
    // Added after the card so that it stays on top. A button 144 wide gets a cross inset by about
    // 40 pixels, with bars about 14 thick.
    engine::Rect close = Flip(AdOverlay::CloseButtonRect(screenWidth, screenHeight), screenHeight);
    Box(out, close, kCloseDisc);
    float inset = close.width * 0.28f;
    float t = close.width * 0.1f;
    Line(out, {close.x + inset, close.y + inset}, {close.xMax() - inset, close.yMax() - inset}, t,
         kCloseCross);
    Line(out, {close.x + inset, close.yMax() - inset}, {close.xMax() - inset, close.y + inset}, t,
         kCloseCross);
}

bool AdOverlayPainter::LocateClose(const AdOverlay& overlay, std::string_view name, int screenWidth,
                                   int screenHeight, engine::Vector2& at) {
    // On false `at` is left unwritten, so callers may read it only after true.
    if (name != kCloseButtonName || !overlay.IsShowingFullScreen()) {
        return false;
    }
    engine::Rect close = AdOverlay::CloseButtonRect(screenWidth, screenHeight);
    // Only y needs turning over for a single point: a centre at (972, 108) on a 1920-pixel-high
    // screen becomes (972, 1812).
    at = {close.center().x, static_cast<float>(screenHeight) - close.center().y};
    return true;
}

bool CloseButtonLocator::operator()(std::string_view name, engine::Vector2& at) const {
    // With an overlay set, the ad's button name is settled here even when no ad is up, so `inner`
    // is not asked for it. With a null overlay that name goes to `inner` like the others.
    if (overlay != nullptr && name == AdOverlayPainter::kCloseButtonName) {
        // Taps reach the overlay in the screen's pixels, so the button is placed on it too.
        return AdOverlayPainter::LocateClose(*overlay, name, engine::Screen::width(),
                                             engine::Screen::height(), at);
    }
    // An empty `inner` gives false instead of being called, which would throw if ButtonLocator is
    // a std::function.
    return inner && inner(name, at);
}

void AdOverlayPainter::Draw(const std::vector<OverlayQuad>& quads, engine::Draw2D& draw) {
    for (const OverlayQuad& q : quads) {
        // The 2D pass takes one colour per corner, so the quad's single colour is repeated to tint
        // it evenly.
        const engine::Color colors[4] = {q.color, q.color, q.color, q.color};
        draw.DrawQuad(q.corners.data(), q.uvs.data(), colors, q.texture);
    }
}

}  // namespace adnet

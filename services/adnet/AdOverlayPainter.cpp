#include "services/adnet/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"
#include "services/adnet/AdOverlay.h"

namespace adnet {
namespace {

const engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.85f};
const engine::Color kCard{0.96f, 0.96f, 0.94f, 1.0f};
const engine::Color kBadge{0.98f, 0.77f, 0.1f, 1.0f};  // the "Ad" badge colour
const engine::Color kStrip{0.16f, 0.17f, 0.2f, 1.0f};
const engine::Color kStripEdge{0.75f, 0.75f, 0.78f, 1.0f};
const engine::Color kCloseDisc{0.1f, 0.1f, 0.1f, 0.9f};
const engine::Color kCloseCross{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kBarTrack{0.8f, 0.8f, 0.8f, 1.0f};
const engine::Color kBarFill{0.2f, 0.6f, 0.95f, 1.0f};
const engine::Color kBarDone{0.25f, 0.75f, 0.3f, 1.0f};

// Converts a rect given with origin top-left into the 2D pass's bottom-left pixels.
engine::Rect Flip(engine::Rect r, int screenHeight) {
    return {r.x, static_cast<float>(screenHeight) - r.y - r.height, r.width, r.height};
}

void Box(std::vector<OverlayQuad>& out, engine::Rect r, engine::Color c) {
    out.push_back({{engine::Vector2{r.x, r.y}, engine::Vector2{r.x, r.yMax()},
                    engine::Vector2{r.xMax(), r.yMax()}, engine::Vector2{r.xMax(), r.y}},
                   c});
}

void Frame(std::vector<OverlayQuad>& out, engine::Rect r, float t, engine::Color c) {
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
    if (len <= 0.0f) {
        return;
    }
    engine::Vector2 n{-d.y / len * t * 0.5f, d.x / len * t * 0.5f};
    out.push_back({{engine::Vector2{a.x - n.x, a.y - n.y}, engine::Vector2{a.x + n.x, a.y + n.y},
                    engine::Vector2{b.x + n.x, b.y + n.y}, engine::Vector2{b.x - n.x, b.y - n.y}},
                   c});
}

}  // namespace

engine::Rect AdOverlayPainter::CardRect(int screenWidth, int screenHeight) {
    float w = static_cast<float>(screenWidth) * 0.7f;
    float h = static_cast<float>(screenHeight) * 0.6f;
    return {(static_cast<float>(screenWidth) - w) * 0.5f,
            (static_cast<float>(screenHeight) - h) * 0.5f, w, h};
}

void AdOverlayPainter::Paint(const AdOverlay& overlay, int screenWidth, int screenHeight,
                             std::vector<OverlayQuad>& out) {
    for (const AdOverlay::Strip& strip : overlay.VisibleBanners(screenWidth, screenHeight)) {
        engine::Rect r = Flip(strip.pixels, screenHeight);
        Box(out, r, kStrip);
        float edge = std::max(1.0f, r.height * 0.04f);
        Frame(out, r, edge, kStripEdge);
        float badge = std::min(r.height * 0.4f, r.width * 0.2f);
        Box(out, {r.x + edge * 2, r.yMax() - edge * 2 - badge, badge * 1.6f, badge}, kBadge);
    }
    const AdOverlay::FullScreen* ad = overlay.Current();
    if (ad == nullptr) {
        return;
    }
    Box(out, {0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
        kBackdrop);
    engine::Rect card = Flip(CardRect(screenWidth, screenHeight), screenHeight);
    Box(out, card, kCard);
    float badge = card.height * 0.08f;
    Box(out, {card.x + badge * 0.5f, card.yMax() - badge * 1.5f, badge * 1.6f, badge}, kBadge);
    if (ad->format == AdFormat::Rewarded) {
        double total = overlay.settings().rewardCountdownSeconds;
        float done = total > 0.0 ? static_cast<float>(1.0 - ad->countdownLeft / total) : 1.0f;
        engine::Rect bar{card.x + card.width * 0.1f, card.y + card.height * 0.1f, card.width * 0.8f,
                         card.height * 0.05f};
        Box(out, bar, kBarTrack);
        Box(out, {bar.x, bar.y, bar.width * std::clamp(done, 0.0f, 1.0f), bar.height},
            ad->rewardEarned ? kBarDone : kBarFill);
    }
    engine::Rect close = Flip(AdOverlay::CloseButtonRect(screenWidth, screenHeight), screenHeight);
    Box(out, close, kCloseDisc);
    float inset = close.width * 0.28f;
    float t = close.width * 0.1f;
    Line(out, {close.x + inset, close.y + inset}, {close.xMax() - inset, close.yMax() - inset}, t,
         kCloseCross);
    Line(out, {close.x + inset, close.yMax() - inset}, {close.xMax() - inset, close.y + inset}, t,
         kCloseCross);
}

void AdOverlayPainter::Draw(const std::vector<OverlayQuad>& quads, engine::Draw2D& draw) {
    static const engine::Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const OverlayQuad& q : quads) {
        const engine::Color colors[4] = {q.color, q.color, q.color, q.color};
        draw.DrawQuad(q.corners.data(), uvs, colors, nullptr);
    }
}

}  // namespace adnet

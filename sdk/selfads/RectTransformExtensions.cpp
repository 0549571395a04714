/*
 * Places a UI element by setting its anchored position and then looking up the preset's minimum
 * and maximum anchors in a constant table. The enum value is the table index, so the row order
 * must follow AnchorPresets exactly.
 */
#include "sdk/selfads/RectTransformExtensions.h"

#include <array>

#include "engine/ui/RectTransform.h"

namespace BriskSDK::SelfAds {
namespace {

// Equal min and max pin the element to a point; where they differ on an axis, the element
// stretches along it. HorStretchTop runs from (0, 1) to (1, 1), the full width at the top edge.
struct Anchors {
    engine::Vector2 min;
    engine::Vector2 max;
};

// Indexed by the preset; BottomStretch (9) is not used.
constexpr std::array<Anchors, 17> kAnchors = {{
    {{0.0f, 1.0f}, {0.0f, 1.0f}},  // TopLeft
    {{0.5f, 1.0f}, {0.5f, 1.0f}},  // TopCenter
    {{1.0f, 1.0f}, {1.0f, 1.0f}},  // TopRight
    {{0.0f, 0.5f}, {0.0f, 0.5f}},  // MiddleLeft
    {{0.5f, 0.5f}, {0.5f, 0.5f}},  // MiddleCenter
    {{1.0f, 0.5f}, {1.0f, 0.5f}},  // MiddleRight
    {{0.0f, 0.0f}, {0.0f, 0.0f}},  // BottomLeft
    {{0.5f, 0.0f}, {0.5f, 0.0f}},  // BottomCenter
    {{1.0f, 0.0f}, {1.0f, 0.0f}},  // BottomRight
    {{0.0f, 0.0f}, {0.0f, 0.0f}},  // BottomStretch: unchanged
    {{0.0f, 0.0f}, {0.0f, 1.0f}},  // VertStretchLeft
    {{1.0f, 0.0f}, {1.0f, 1.0f}},  // VertStretchRight
    {{0.5f, 0.0f}, {0.5f, 1.0f}},  // VertStretchCenter
    {{0.0f, 1.0f}, {1.0f, 1.0f}},  // HorStretchTop
    {{0.0f, 0.5f}, {1.0f, 0.5f}},  // HorStretchMiddle
    {{0.0f, 0.0f}, {1.0f, 0.0f}},  // HorStretchBottom
    {{0.0f, 0.0f}, {1.0f, 1.0f}},  // StretchAll
}};

}  // namespace

void RectTransformExtensions::SetAnchor(engine::RectTransform* source, AnchorPresets allign,
                                        int offsetX, int offsetY) {
    if (source == nullptr) {
        return;
    }
    source->anchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    const auto i = static_cast<std::size_t>(allign);
    // The offset above is applied even when this returns. The size test covers enum values cast
    // from outside 0..16; a negative one becomes a huge index and stops here too.
    if (allign == AnchorPresets::BottomStretch || i >= kAnchors.size()) {
        return;
    }
    source->SetAnchors(kAnchors[i].min, kAnchors[i].max);
}

}  // namespace BriskSDK::SelfAds

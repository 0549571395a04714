// RectTransformExtensions: anchoring a UI element by one of seventeen presets (the corners,
// edge middles and centre, and the stretches) with an offset, as the self-promotion icons are
// placed on the game's screens.
#pragma once

namespace engine {
class RectTransform;
}

namespace BriskSDK::SelfAds {

enum class AnchorPresets : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,  ///< leaves the anchors as they are
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

class RectTransformExtensions {
public:
    /// Anchored position (offsetX, offsetY), then the preset's anchors. Null does nothing.
    static void SetAnchor(engine::RectTransform* source, AnchorPresets allign, int offsetX = 0,
                          int offsetY = 0);
};

}  // namespace BriskSDK::SelfAds

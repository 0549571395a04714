// AdLayout: banner sizes and screen positions as the SDK's configuration names them; the ad
// layer maps them onto its network client's own types.
#pragma once

namespace BriskSDK::Config {

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;

    /// The standard 320 x 50 banner.
    static constexpr AdSize Banner() { return {320, 50}; }
    /// The 300 x 250 medium rectangle.
    static constexpr AdSize MediumRectangle() { return {300, 250}; }

    friend constexpr bool operator==(AdSize, AdSize) = default;
};

/// Where a banner sits on the screen; Top is the first value.
enum class AdPosition : int { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace BriskSDK::Config

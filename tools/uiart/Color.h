// The palette of the UI art: dark translucent ink for panels, a warm (amber/orange) and a cool
// (cyan) accent, an alert red kept for braking and danger, and white for glyphs.
#pragma once

namespace uiart {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    /// The same colour with another opacity.
    constexpr Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

/// Linear mix of two colours, t in 0..1.
constexpr Rgba Mix(Rgba x, Rgba y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

namespace palette {

inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kBlack{0, 0, 0, 1};
inline constexpr Rgba kShadow{0.0, 0.02, 0.06, 0.55};

inline constexpr Rgba kInkTop{0.17, 0.22, 0.30, 0.86};
inline constexpr Rgba kInkBottom{0.05, 0.08, 0.12, 0.90};
inline constexpr Rgba kInkDeep{0.02, 0.04, 0.07, 0.55};

inline constexpr Rgba kAmber{1.00, 0.74, 0.26, 1};
inline constexpr Rgba kOrange{0.97, 0.44, 0.07, 1};
inline constexpr Rgba kCyan{0.32, 0.90, 1.00, 1};
inline constexpr Rgba kDeepCyan{0.00, 0.56, 0.82, 1};
inline constexpr Rgba kRed{1.00, 0.42, 0.42, 1};
inline constexpr Rgba kDeepRed{0.78, 0.09, 0.17, 1};

inline constexpr Rgba kGreyTop{0.44, 0.47, 0.52, 0.88};
inline constexpr Rgba kGreyBottom{0.26, 0.28, 0.32, 0.90};

inline constexpr Rgba kGoldLight{1.00, 0.90, 0.45, 1};
inline constexpr Rgba kGold{1.00, 0.73, 0.15, 1};
inline constexpr Rgba kGoldDeep{0.80, 0.42, 0.02, 1};

}  // namespace palette
}  // namespace uiart

/*
 * Works out the canvas scale from the screen size, using the fixed scaleFactor_ in other modes or
 * when a size isn't positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

float CanvasScaler::ComputeScale(Vector2 screen) const {
    float s = scaleFactor_;
    if (mode_ == ScaleMode::ScaleWithScreenSize && reference_.x > 0.0f && reference_.y > 0.0f &&
        screen.x > 0.0f && screen.y > 0.0f) {
        float w = screen.x / reference_.x;
        float h = screen.y / reference_.y;
        switch (match_) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Blending in log space makes "half way" mean the geometric mean of the two.
                float t = Mathf::Clamp01(matchWidthOrHeight_);
                // Ratios of 2 and 4 with t = 0.5 give 2^1.5, about 2.83. The checks above keep
                // both logarithms' arguments positive.
                s = std::exp2(Mathf::LerpUnclamped(std::log2(w), std::log2(h), t));
                break;
            }
            case ScreenMatchMode::Expand:
                s = std::min(w, h);
                break;
            case ScreenMatchMode::Shrink:
                s = std::max(w, h);
                break;
        }
    }
    // Infinite, NaN, tiny or negative results fall back to 1.
    return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

}  // namespace engine

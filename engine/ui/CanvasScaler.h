// CanvasScaler: sets its canvas's scale factor each frame — a constant one, or one that scales
// a layout made for a reference resolution to the screen, matching width, height or a blend.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void uiScaleMode(ScaleMode m) { mode_ = m; }
    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float s) { scaleFactor_ = s; }
    Vector2 referenceResolution() const { return reference_; }
    void referenceResolution(Vector2 r) { reference_ = r; }
    ScreenMatchMode screenMatchMode() const { return match_; }
    void screenMatchMode(ScreenMatchMode m) { match_ = m; }
    /// 0 matches the width, 1 the height; in between blends them logarithmically.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void matchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }

    /// The scale factor for a screen of this size.
    float ComputeScale(Vector2 screen) const;

private:
    friend void RegisterUiTypes();

    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 reference_{800.0f, 600.0f};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine

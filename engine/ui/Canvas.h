// Canvas: the root of a screen of UI. A canvas with no canvas above it covers the screen (its
// world space is screen pixels, origin bottom-left) and draws its children in hierarchy order;
// canvases draw by ascending sorting order. A canvas below another one draws as part of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"

namespace engine {

class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay,
    ScreenSpaceCamera,  ///< drawn as an overlay too: the game's UI never needs a camera
    WorldSpace,         ///< drawn as an overlay too, with a warning
};

class Canvas final : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode() const { return renderMode_; }
    void renderMode(RenderMode m) { renderMode_ = m; }
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int order) { sortingOrder_ = order; }
    /// Screen pixels per canvas unit (set by a CanvasScaler; 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float s);

    /// No enabled canvas above it.
    bool isRootCanvas() const;
    /// The root canvas this one belongs to (itself when it is one).
    Canvas* rootCanvas();
    /// The screen area it covers, in pixels.
    Rect pixelRect() const;

    RectTransform* rectTransform() const;

private:
    friend void RegisterUiTypes();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine

// CanvasGroup: fades a whole subtree of UI (alpha), and switches its controls' interaction and
// its raycast blocking off together — panels fading in and out use it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    float alpha() const { return alpha_; }
    void alpha(float a);
    bool interactable() const { return interactable_; }
    void interactable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool on) { blocksRaycasts_ = on; }
    /// Ignore the groups above this one.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    /// Whether the controls of `c`'s object may be used, looking at every enabled group above.
    static bool AllowsInteraction(const Component& c);

private:
    friend void RegisterUiTypes();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

/// RectMask2D: clips the drawing and the raycasts of its subtree to its rectangle.
class RectMask2D final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

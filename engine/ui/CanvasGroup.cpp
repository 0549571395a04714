/*
 * Publishes enabled groups and masks in their RectTransform's parts, and answers whether a control
 * may be used by walking up its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(*this)) {
        rt->parts().group = this;
    }
}

void CanvasGroup::OnDisable() {
    // Another group may have taken the slot since, and its link must stay.
    if (auto* rt = GetComponent<RectTransform>(); rt && rt->parts().group == this) {
        rt->parts().group = nullptr;
    }
}

void CanvasGroup::alpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

// Starts at the object itself, and the nearest enabled group that decides wins. A group's own
// interactable_ is tested before ignoreParentGroups_, so ignoring parents never re-enables a group
// that is itself switched off.
bool CanvasGroup::AllowsInteraction(const Component& c) {
    for (Transform* t = c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(comp.get());
            if (g && g->isActiveAndEnabled()) {
                if (!g->interactable_) {
                    return false;
                }
                if (g->ignoreParentGroups_) {
                    return true;
                }
            }
        }
    }
    return true;
}

void RectMask2D::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(*this)) {
        rt->parts().mask = this;
    }
}

void RectMask2D::OnDisable() {
    if (auto* rt = GetComponent<RectTransform>(); rt && rt->parts().mask == this) {
        rt->parts().mask = nullptr;
    }
}

}  // namespace engine

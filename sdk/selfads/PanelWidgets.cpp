/*
 * Small helpers the self-promotion panels share for wiring buttons and updating widgets; the
 * pointers they are given may be null, in which case they do nothing.
 */
#include "sdk/selfads/PanelWidgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BriskSDK::SelfAds::PanelWidgets {

// Covers inactive buttons too, so parts of a panel that start hidden respond once shown. Listeners
// are added, not replaced: wiring the same root twice would deliver each tap twice.
void WireButtons(const engine::Transform* root, std::function<void(std::string_view)> onClick) {
    if (root == nullptr) {
        return;
    }
    // One handler is shared by all the listeners instead of being copied, with its captured state,
    // into each.
    auto shared = std::make_shared<std::function<void(std::string_view)>>(std::move(onClick));
    for (engine::Button* button :
         root->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
        button->onClick().AddListener(
            [shared, name = button->gameObject()->name()] { (*shared)(name); });
    }
}

void OnlyListener(engine::Button* button, std::function<void()> onClick) {
    if (button == nullptr) {
        return;
    }
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(onClick));
}

void SetActive(engine::Component* widget, bool on) {
    if (widget != nullptr) {
        SetActive(widget->gameObject(), on);
    }
}

void SetActive(engine::GameObject* object, bool on) {
    // Compares the object's own flag, not the state inherited from its parents, and skips a call
    // that would change nothing.
    if (object != nullptr && object->activeSelf() != on) {
        object->SetActive(on);
    }
}

void ShowSprite(engine::Image* image, engine::Sprite* sprite) {
    if (image != nullptr && image->sprite() != sprite) {
        image->sprite(sprite);
    }
}

void ShowText(engine::Text* text, std::string_view value) {
    if (text != nullptr) {
        text->text(value);
    }
}

}  // namespace BriskSDK::SelfAds::PanelWidgets

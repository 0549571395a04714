// PanelWidgets: the small binding the self-promotion panels use on the engine's UI toolkit —
// widgets found by their path below the panel (inactive ones included), every button wired to
// a handler that hears the button's object name, and null-safe setters for what a panel
// changes on its widgets.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace BriskSDK::SelfAds::PanelWidgets {

/// The component T on the object at `path` below `root`, or null.
template <typename T>
T* Find(const engine::Transform* root, std::string_view path) {
    if (root == nullptr) {
        return nullptr;
    }
    engine::Transform* t = root->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

/// The same, logging `missingLine` as an error when it is not there.
template <typename T>
T* Require(const engine::Transform* root, std::string_view path, std::string_view missingLine) {
    T* found = Find<T>(root, path);
    if (found == nullptr) {
        engine::Log::Line(engine::LogLevel::Error, missingLine);
    }
    return found;
}

/// Every button below `root` (inactive ones included) tells `onClick` its object's name.
void WireButtons(const engine::Transform* root, std::function<void(std::string_view)> onClick);
/// Replaces the listeners of `button` with `onClick` alone.
void OnlyListener(engine::Button* button, std::function<void()> onClick);

void SetActive(engine::Component* widget, bool on);
void SetActive(engine::GameObject* object, bool on);
/// Shows `sprite` on `image`; none clears it. Null image does nothing.
void ShowSprite(engine::Image* image, engine::Sprite* sprite);
void ShowText(engine::Text* text, std::string_view value);

}  // namespace BriskSDK::SelfAds::PanelWidgets

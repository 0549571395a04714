/*
 * Binds a screen's controls by object name and drives them through the dictionaries it fills. Bind
 * enters buttons, texts and images before it calls InitPanel, so an override of InitPanel can
 * already look them up. The getters return null for an unknown key, and the setters built on them
 * then do nothing.
 */
#include "game/ui/ViewMonoBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

/// Enters every component T below `root` (inactive ones included) whose object name starts
/// with `prefix`; a name already taken keeps its first control and logs "<name><duplicate>".
template <typename T, typename OnBound>
void BindByName(engine::GameObject& root, std::string_view prefix, std::string_view duplicate,
                ViewMonoBase::NameDict<T>& dict, OnBound&& onBound) {
    for (T* control : root.GetComponentsInChildren<T>(true)) {
        engine::GameObject* go = control->gameObject();
        const std::string& name = go->name();
        if (!name.starts_with(prefix)) {
            continue;
        }
        // Runs before the name is entered, so a second button under a taken name still gets its
        // click listener, although a lookup finds only the first.
        onBound(*control);
        if (!dict.try_emplace(name, control).second) {
            engine::Log::Error("{}{}", name, duplicate);
        }
    }
}

template <typename T>
T* Lookup(const ViewMonoBase::NameDict<T>& dict, std::string_view key) {
    // The dictionaries order with std::less<>, so a string_view is searched without building a
    // string.
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second.get();
}

}  // namespace

// The dictionaries and OnSendMessage start empty: copied, they would lead to the original's
// controls and presenter.
ViewMonoBase::ViewMonoBase(const ViewMonoBase& other)
    : Behaviour(other), ViewObject(other.ViewObject) {}

engine::GameObject* ViewMonoBase::PanelRoot() const {
    engine::GameObject* root = ViewObject.get();
    return root ? root : gameObject();
}

void ViewMonoBase::Bind() {
    // Binding goes on below this object, but ShowPanel, HidePanel and PanelShown use ViewObject
    // itself: without one the first two do nothing and the last returns false.
    if (!ViewObject) {
        engine::Log::Error("{}: no ViewObject; binding below the view's own object",
                           gameObject()->name());
    }
    InitButton();
    InitText();
    InitImg();
    InitPanel();
}

void ViewMonoBase::InitButton() {
    // The outer lambda may take self by reference because it runs only inside BindByName. The
    // listener outlives that call, so it copies both Refs and tests them at the click. HandButton
    // is virtual, so a screen's override receives the click.
    engine::Ref<ViewMonoBase> self(this);
    BindByName<engine::Button>(*PanelRoot(), "btn", " Button has key", ButtonDict,
                               [&self](engine::Button& button) {
                                   engine::Ref<engine::GameObject> go(button.gameObject());
                                   button.onClick().AddListener([self, go] {
                                       if (self && go) {
                                           self->HandButton(go.get());
                                       }
                                   });
                               });
}

void ViewMonoBase::InitText() {
    BindByName<engine::Text>(*PanelRoot(), "txt", " TextDict has key", TextDict,
                             [](engine::Text&) {});
}

void ViewMonoBase::InitImg() {
    BindByName<engine::Image>(*PanelRoot(), "img", " ImgDict has key", ImgDict,
                              [](engine::Image&) {});
}

engine::Button* ViewMonoBase::GetButton(std::string_view key) {
    return Lookup(ButtonDict, key);
}

engine::Image* ViewMonoBase::GetImage(std::string_view key) {
    return Lookup(ImgDict, key);
}

engine::Text* ViewMonoBase::GetText(std::string_view key) {
    return Lookup(TextDict, key);
}

void ViewMonoBase::UpdateText(std::string_view key, std::string_view val) {
    if (engine::Text* text = GetText(key)) {
        text->text(val);
    }
}

void ViewMonoBase::UpdateText(std::string_view key, int val) {
    char buffer[16];
    // An int needs at most 11 characters, so r.size stays within the 16 of the buffer.
    auto r = fmt::format_to_n(buffer, sizeof buffer, "{}", val);
    UpdateText(key, std::string_view(buffer, r.size));
}

bool ViewMonoBase::HandButton(engine::GameObject*) {
    // The base sends nothing; false just means that a handler is registered.
    return !OnSendMessage;
}

void ViewMonoBase::SetButtonInteractable(std::string_view key, bool flag) {
    if (engine::Button* button = GetButton(key)) {
        button->interactable(flag);
    }
}

void ViewMonoBase::SetButtonActive(std::string_view key, bool flag) {
    if (engine::Button* button = GetButton(key)) {
        button->gameObject()->SetActive(flag);
    }
}

void ViewMonoBase::SetImageState(std::string_view key, bool flag) {
    if (engine::Image* image = GetImage(key)) {
        image->gameObject()->SetActive(flag);
    }
}

void ViewMonoBase::ShowPanel() {
    engine::GameObject* root = ViewObject.get();
    // Calls SetActive only on a change, so showing a shown panel has no effect.
    if (root && !root->activeSelf()) {
        root->SetActive(true);
    }
}

void ViewMonoBase::HidePanel() {
    engine::GameObject* root = ViewObject.get();
    if (root && root->activeSelf()) {
        root->SetActive(false);
    }
}

bool ViewMonoBase::PanelShown() const {
    const engine::GameObject* root = ViewObject.get();
    return root && root->activeSelf();
}

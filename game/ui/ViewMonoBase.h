// ViewMonoBase: what every screen view does whatever its presenter type: it binds the buttons,
// texts and images below its panel root by object name ("btn", "txt", "img" prefixes, inactive
// ones included), turns a click into a call of its HandButton, and shows, hides and updates its
// controls by name. ViewMono<Mediator> adds the presenter that receives the screen's events.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/ScreenEnum.h"
#include "game/ui/ViewArg.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ViewMonoBase : public engine::Behaviour {
public:
    /// The presenter's event handler: `v` names a member of the screen's event enumeration.
    using ViewDelegate = std::function<void(std::string_view v, const ViewArg& o)>;
    template <typename T>
    using NameDict = std::map<std::string, engine::Ref<T>, std::less<>>;

    ViewMonoBase() = default;
    /// A copy keeps the scene's panel root and nothing bound.
    ViewMonoBase(const ViewMonoBase& other);

    NameDict<engine::Button> ButtonDict;
    ViewDelegate OnSendMessage;
    NameDict<engine::Text> TextDict;
    NameDict<engine::Image> ImgDict;
    /// Root of the panel (scene): showing the screen switches it on, lookups search below it.
    engine::Ref<engine::GameObject> ViewObject;

    virtual void InitPanel() {}
    virtual void InitButton();
    virtual engine::Button* GetButton(std::string_view key);
    virtual void InitText();
    virtual void InitImg();
    /// Sets the label's text, when the label exists.
    virtual void UpdateText(std::string_view key, std::string_view val);
    /// True when there is nobody to tell (no presenter registered); screens add their names.
    virtual bool HandButton(engine::GameObject* btn);
    virtual void SetButtonInteractable(std::string_view key, bool flag);
    virtual void SetButtonActive(std::string_view key, bool flag);
    virtual void SetImageState(std::string_view key, bool flag);
    virtual void ShowPanel();
    virtual void HidePanel();
    virtual engine::Image* GetImage(std::string_view key);

    /// A number as the label's text (formatted without allocating).
    void UpdateText(std::string_view key, int val);
    engine::Text* GetText(std::string_view key);
    bool PanelShown() const;

protected:
    /// Tells the presenter about an event of the screen.
    template <ScreenEnum E>
    void Send(E event, const ViewArg& arg = {}) {
        if (OnSendMessage) {
            OnSendMessage(EnumText(event), arg);
        }
    }

    /// The wake steps after the presenter was added: bind buttons, texts, images, then
    /// InitPanel.
    void Bind();
    /// The object below which controls are bound: ViewObject, or this object without one.
    engine::GameObject* PanelRoot() const;
};

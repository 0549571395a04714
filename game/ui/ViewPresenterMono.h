// ViewPresenterMono<Mediator, View>: the presenter of a screen, published as Mediator::Instance.
// When it starts it takes the view on its own object and registers Execute for the view's
// events; screens override Execute to act on them and InitPanel to show or hide their panel.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/SingleMono.h"
#include "game/ui/ScreenSound.h"
#include "game/ui/TipMessage.h"
#include "game/ui/ViewArg.h"

template <typename Mediator, typename View>
class ViewPresenterMono : public SingleMono<Mediator> {
public:
    engine::Ref<View> ViewComponent;

    void Start() override {
        ViewComponent = this->template GetComponent<View>();
        InitPanel();
    }
    /// Acts on the event named `vv` with its payload `o`; the base does nothing.
    virtual void Execute(std::string_view vv, const ViewArg& o) {
        (void)vv;
        (void)o;
    }
    virtual void InitPanel() {
        if (View* view = GetView()) {
            engine::Ref<Mediator> self(static_cast<Mediator*>(this));
            view->OnSendMessage = [self](std::string_view vv, const ViewArg& o) {
                if (Mediator* presenter = self.get()) {
                    presenter->Execute(vv, o);
                }
            };
        }
    }
    virtual void CleartPanel() {}
    virtual void ShowPanel() {
        if (View* view = GetView()) {
            view->ShowPanel();
        }
    }
    virtual void HidePanel() {
        if (View* view = GetView()) {
            view->HidePanel();
        }
    }
    /// A short message on the tip screen.
    virtual void ShowTipMessage(std::string_view message) { ShowTip(message); }

    /// The view, also before this presenter has started (its screen can be driven at once).
    View* GetView() {
        if (!ViewComponent) {
            ViewComponent = this->template GetComponent<View>();
        }
        return ViewComponent.get();
    }
};

// ObjPresenterMono<Mediator, View>: the presenter of a single-object view, published as
// Mediator::Instance; it registers Execute for the view's events when it starts.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/SingleMono.h"
#include "game/ui/ViewArg.h"

// Mediator must derive from this class with itself as the first argument, because InitObj casts
// this to Mediator.
template <typename Mediator, typename View>
class ObjPresenterMono : public SingleMono<Mediator> {
public:
    engine::Ref<View> ViewComponent;

    // The view is looked up on this same object before InitObj, which needs it. Until then this
    // class has not set OnSendMessage, and a view without it reports clicks to nobody.
    void Start() override {
        ViewComponent = this->template GetComponent<View>();
        InitObj();
    }
    virtual void Execute(std::string_view vv, const ViewArg& o) {
        (void)vv;
        (void)o;
    }
    // An override must call this one, or the view's events do not reach Execute.
    virtual void InitObj() {
        if (View* view = ViewComponent.get()) {
            // The view holds a checked reference, so a message sent after the presenter is gone is
            // dropped.
            engine::Ref<Mediator> self(static_cast<Mediator*>(this));
            view->OnSendMessage = [self](std::string_view vv, const ViewArg& o) {
                if (Mediator* presenter = self.get()) {
                    presenter->Execute(vv, o);
                }
            };
        }
    }
    virtual void CleartObj() {}
    virtual void ShowObj() {
        if (View* view = ViewComponent.get()) {
            view->ShowObj();
        }
    }
    virtual void HideObj() {
        if (View* view = ViewComponent.get()) {
            view->HideObj();
        }
    }
};

/*
 * Maps the dialog's five buttons to events by object name and sends them to the presenter; a name
 * outside the table sends nothing.
 */
#include "game/ui/ShareView.h"

#include "game/ui/ShareViewPresenter.h"

namespace {

constexpr NamedEvent<ShareViewEvent> kButtons[] = {
    {"btnLeft", ShareViewEvent::Left},   {"btnRight", ShareViewEvent::Right},
    {"btnClose", ShareViewEvent::Close}, {"btnYes", ShareViewEvent::Yes},
    {"btnNo", ShareViewEvent::No},
};

}  // namespace

bool ShareView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    if (const auto* e = FindEvent<ShareViewEvent>(kButtons, btn->name())) {
        Send(e->event);
    }
    return false;
}

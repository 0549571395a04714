/*
 * Maps the fail screen's two button names to events and sends them on, once the base view has
 * declined the button.
 */
#include "game/ui/FailView.h"

#include "game/ui/FailViewPresenter.h"

namespace {

constexpr NamedEvent<FailViewEvent> kButtons[] = {
    {"btnRestart", FailViewEvent::Restart},
    {"btnMenu", FailViewEvent::Menu},
};

}  // namespace

bool FailView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    // A name outside the table sends nothing, and the result is false either way: true means the
    // base class took the button.
    if (const auto* e = FindEvent<FailViewEvent>(kButtons, btn->name())) {
        Send(e->event);
    }
    return false;
}

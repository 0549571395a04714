/*
 * Maps the success screen's three buttons to events by object name and passes them to the
 * presenter, leaving other names alone.
 */
#include "game/ui/SuccessView.h"

#include "game/ui/SuccessViewPresenter.h"

namespace {

constexpr NamedEvent<SuccessViewEvent> kButtons[] = {
    {"btnRestart", SuccessViewEvent::Restart},
    {"btnMenu", SuccessViewEvent::Menu},
    {"btnNext", SuccessViewEvent::Next},
};

}  // namespace

bool SuccessView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    if (const auto* e = FindEvent<SuccessViewEvent>(kButtons, btn->name())) {
        Send(e->event);
    }
    return false;
}

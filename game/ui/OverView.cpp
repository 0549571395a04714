/*
 * Maps the over screen's buttons to events and sends them to the presenter; a name outside the
 * table sends nothing.
 */
#include "game/ui/OverView.h"

#include "game/ui/OverViewPresenter.h"

namespace {

using Named = NamedEvent<OverViewEvent>;

// Control names and events do not always match: "btnLevel" sends Achievement.
constexpr Named kButtons[] = {
    {"btnRestart", OverViewEvent::Restart}, {"btnLevel", OverViewEvent::Achievement},
    {"btnMenu", OverViewEvent::Menu},       {"btnFree", OverViewEvent::Free},
    {"btnCancel", OverViewEvent::Cancel},   {"btnRank", OverViewEvent::Rank},
};

}  // namespace

bool OverView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    if (const Named* e = FindEvent<OverViewEvent>(kButtons, btn->name())) {
        Send(e->event);
    }
    return false;
}

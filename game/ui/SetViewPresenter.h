// SetViewPresenter: the garage settings screen's presenter, reached through Instance. The garage
// opens its settings window (sound and mirror switches, privacy) or its colour window (preview a
// colour on the garage model, buy it for the current car).
#pragma once

#include <string_view>

#include "game/ui/SetView.h"
#include "game/ui/ViewPresenterMono.h"

class SetViewPresenter : public ViewPresenterMono<SetViewPresenter, SetView> {
public:
    static constexpr int kColorPrice = 2000;

    /// Hidden until the garage opens one of its windows.
    void InitPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;

    /// The settings window with the sound and mirror settings as they stand.
    void ShowSeting();
    /// The colour window.
    void ShowColor();
    /// Buys the previewed colour for the current car (charged on every apply).
    void BuyColor();
};

/// "On" or "Off".
std::string_view OnOffText(bool on);

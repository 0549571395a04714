// SuccessViewPresenter: the success screen's presenter: shown by level mode with the level's times,
// it reports the paused state; next plays the following level, restart the same one, menu goes
// to the garage.
#pragma once

#include "game/ui/SuccessView.h"
#include "game/ui/ViewPresenterMono.h"

class SuccessViewPresenter : public ViewPresenterMono<SuccessViewPresenter, SuccessView> {
public:
    void InitPanel() override;
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;
    /// "txtUseTime" and "txtBestTime" in whole seconds.
    void UpdateTime();
};

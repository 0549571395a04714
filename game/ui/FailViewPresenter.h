// FailViewPresenter: the fail screen's presenter: shown by level mode with the level's times, it
// reports the paused state to the promotion service; restart reloads the scene, menu goes to the
// garage.
#pragma once

#include "game/ui/FailView.h"
#include "game/ui/ViewPresenterMono.h"

class FailViewPresenter : public ViewPresenterMono<FailViewPresenter, FailView> {
public:
    void InitPanel() override;
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;
    /// "txtUseTime" and "txtBestTime" in whole seconds, as on the success screen.
    void UpdateTime();
};

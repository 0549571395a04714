// FailViewPresenter: the fail screen's presenter: shown by level mode, it reports the paused
// state to the promotion service; restart reloads the scene, menu goes to the garage.
#pragma once

#include "game/ui/FailView.h"
#include "game/ui/ViewPresenterMono.h"

class FailViewPresenter : public ViewPresenterMono<FailViewPresenter, FailView> {
public:
    void InitPanel() override;
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;
    /// Fills the times as the success screen does (the fail screen itself does not show them).
    void UpdateTime();
};

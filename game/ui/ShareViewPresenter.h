// ShareViewPresenter: opens the dialog as "QUIT" (with yes and no) or as "MORE" (the two games
// only), opens the store pages of the maker's other games, and quits on yes.
#pragma once

#include "game/ui/ShareView.h"
#include "game/ui/ViewPresenterMono.h"

class ShareViewPresenter : public ViewPresenterMono<ShareViewPresenter, ShareView> {
public:
    void InitPanel() override;
    /// Shows the dialog in its quit form.
    void ShowPanel() override;
    /// Shows the dialog in its more-games form.
    void ShowPanelAndMore();
    void QuitGame();
    void Execute(std::string_view vv, const ViewArg& o) override;

private:
    void SetForm(bool quit);
};

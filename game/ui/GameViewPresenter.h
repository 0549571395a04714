// GameViewPresenter: the driving screen's presenter, reached through Instance: shows and hides the
// screen and its broken-windscreen overlay.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/GameView.h"
#include "game/ui/PanelPresenter.h"

class GameViewPresenter : public PanelPresenter<GameViewPresenter> {
public:
    engine::Ref<GameView> ViewComponent;

    /// Switches the broken-windscreen overlay on or off.
    void ShowBroken(bool show) { broken_ = show; }
    bool BrokenShown() const { return broken_; }

private:
    bool broken_ = false;
};

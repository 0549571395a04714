// GameViewPresenter: the driving screen's presenter, reached through Instance. So far its
// operations only say that the screen is not available yet; the screen follows with the
// screen framework.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingleMono.h"
#include "game/ui/GameView.h"

class GameViewPresenter : public SingleMono<GameViewPresenter> {
public:
    engine::Ref<GameView> ViewComponent;

    void ShowPanel();
    void HidePanel();
    /// Switches the broken-windscreen overlay on or off.
    void ShowBroken(bool show);

private:
    void Report();
    bool reported_ = false;
};

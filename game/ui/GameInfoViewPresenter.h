// GameInfoViewPresenter: the driving information display's presenter, reached through Instance.
// So far showing and hiding only say that the display is not available yet.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingleMono.h"
#include "game/ui/GameInfoView.h"

class GameInfoViewPresenter : public SingleMono<GameInfoViewPresenter> {
public:
    engine::Ref<GameInfoView> ViewComponent;

    void ShowPanel();
    void HidePanel();

private:
    void Report();
    bool reported_ = false;
};

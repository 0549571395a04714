// GameInfoViewPresenter: the driving information display's presenter, reached through Instance.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/GameInfoView.h"
#include "game/ui/PanelPresenter.h"

class GameInfoViewPresenter : public PanelPresenter<GameInfoViewPresenter> {
public:
    engine::Ref<GameInfoView> ViewComponent;
};

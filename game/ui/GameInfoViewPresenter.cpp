#include "game/ui/GameInfoViewPresenter.h"

#include "engine/core/Log.h"

void GameInfoViewPresenter::ShowPanel() {
    Report();
}

void GameInfoViewPresenter::HidePanel() {
    Report();
}

void GameInfoViewPresenter::Report() {
    if (!reported_) {
        reported_ = true;
        engine::Log::Warning(
            "GameInfoViewPresenter: the driving information display is not available yet");
    }
}

#include "game/ui/GameViewPresenter.h"

#include "engine/core/Log.h"

void GameViewPresenter::ShowPanel() {
    Report();
}

void GameViewPresenter::HidePanel() {
    Report();
}

void GameViewPresenter::ShowBroken(bool /*show*/) {
    Report();
}

void GameViewPresenter::Report() {
    if (!reported_) {
        reported_ = true;
        engine::Log::Warning("GameViewPresenter: the driving screen is not available yet");
    }
}

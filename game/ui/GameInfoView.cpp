#include "game/ui/GameInfoView.h"

#include "engine/core/Log.h"

void GameInfoView::Score(int /*value*/) {
    Report();
}

void GameInfoView::CurrentSpeed(float /*value*/) {
    Report();
}

void GameInfoView::Gear(int /*value*/) {
    Report();
}

void GameInfoView::Report() {
    if (!reported_) {
        reported_ = true;
        engine::Log::Warning("GameInfoView: the driving information display is not available yet");
    }
}

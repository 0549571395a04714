#include "game/ui/GameView.h"

#include "engine/core/Log.h"

void GameView::UpdateImgFull(float /*f*/) {
    if (!reported_) {
        reported_ = true;
        engine::Log::Warning("GameView: the boost gauge is not available yet");
    }
}

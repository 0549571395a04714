#include "game/ui/OverViewPresenter.h"

#include "engine/core/Log.h"

void OverViewPresenter::ShowPanel() {
    Report();
}

void OverViewPresenter::UpdateOverInfo(engine::Ref<engine::Sprite> /*sp*/, int /*score*/,
                                       int /*coins*/, int /*hightScore*/) {
    Report();
}

void OverViewPresenter::Report() {
    if (!reported_) {
        reported_ = true;
        engine::Log::Warning("OverViewPresenter: the over screen is not available yet");
    }
}

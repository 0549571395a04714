// OverViewPresenter: the over screen's presenter, reached through Instance. It keeps the result it
// was last given; the texts that show it follow with the result screens.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/PanelPresenter.h"

namespace engine {
class Sprite;
}

class OverViewPresenter : public PanelPresenter<OverViewPresenter> {
public:
    struct Result {
        int score = 0;
        int coins = 0;
        int hightScore = 0;
    };

    /// The result: car picture, score, coins of the run, best score.
    void UpdateOverInfo(engine::Ref<engine::Sprite> sp, int score, int coins, int hightScore) {
        picture_ = std::move(sp);
        result_ = {score, coins, hightScore};
    }
    const Result& ShownResult() const { return result_; }

private:
    engine::Ref<engine::Sprite> picture_;
    Result result_;
};

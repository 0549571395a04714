// OverViewPresenter: the over screen's presenter, reached through Instance. So far its
// operations only say that the screen is not available yet.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingleMono.h"

namespace engine {
class Sprite;
}

class OverViewPresenter : public SingleMono<OverViewPresenter> {
public:
    void ShowPanel();
    /// The result: car picture, score, coins of the run, best score.
    void UpdateOverInfo(engine::Ref<engine::Sprite> sp, int score, int coins, int hightScore);

private:
    void Report();
    bool reported_ = false;
};

// OverViewPresenter: the over screen's presenter, reached through Instance. Showing the screen
// freezes the game behind it; it takes the run's result from the game manager and carries out
// the screen's events (restart, menu, continue for a video, leaderboard, achievements).
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/OverView.h"
#include "game/ui/ViewPresenterMono.h"

namespace engine {
class Sprite;
}

class OverViewPresenter : public ViewPresenterMono<OverViewPresenter, OverView> {
public:
    void InitPanel() override;
    /// Shows the screen with its crash banner and freezes the game (time scale 0); the first
    /// time, a self-promotion icon is placed on it.
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;

    /// The result: the car's picture ("imgCar", kept as it is without one), score, coins of the
    /// run and best score.
    void UpdateOverInfo(engine::Ref<engine::Sprite> sp, int score, int coins, int hightScore);
    /// The same as the Free button (for scene bindings).
    void WatchVideo();

private:
    void PlaceSelfAdIcon(OverView& view);
};

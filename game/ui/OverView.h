// OverView: the over screen after a crash in the endless mode: the crash banner with the offer to
// continue for a video ("btnFree", "btnCancel"), the game-over banner with restart, menu,
// leaderboard and achievements, and the run's car, score, coins and best score.
#pragma once

#include <array>

#include "game/ui/ViewMono.h"

class OverViewPresenter;

enum class OverViewEvent { Restart = 0, Achievement = 1, Menu = 2, Free = 3, Cancel = 4, Rank = 5 };

template <>
struct ScreenEnumNames<OverViewEvent> {
    static constexpr std::array<std::string_view, 6> kNames = {"Restart", "Achievement", "Menu",
                                                               "Free",    "Cancel",      "Rank"};
};

class OverView : public ViewMono<OverViewPresenter> {
public:
    /// The self-promotion icon has been placed on this screen.
    bool bShowedSelfAdIcon = false;

    bool HandButton(engine::GameObject* btn) override;
};

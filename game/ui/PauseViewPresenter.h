// PauseViewPresenter: the pause screen's presenter, reached through Instance. Showing the screen
// freezes the run; it resumes, restarts or leaves it, stores and applies the driving control
// ("ControlType": 0 tilt, 1 buttons, 2 wheel), and switches the sound and the rear-view mirror.
#pragma once

#include <string_view>

#include "game/ui/PauseView.h"
#include "game/ui/ViewPresenterMono.h"

class PauseViewPresenter : public ViewPresenterMono<PauseViewPresenter, PauseView> {
public:
    static constexpr std::string_view kControlType = "ControlType";

    /// Hidden until the driving screen's Pause.
    void InitPanel() override;
    /// Shows the screen, freezes the game and shows the stored control, sound and mirror.
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;

    /// Applies the stored control choice; a value other than 0, 1 or 2 changes nothing.
    void SetDefController();
    void SetButtonController();
    void SetTiltController();
    void SetWheelController();
    /// Stores the control choice and has the input component apply it.
    void SetController(int ty);
    /// "txtSound" and "txtMirrors" as the settings stand.
    void SetMirrorsAndSound();
    /// Back to driving: the pause screen goes, the driving screen comes, time runs again.
    void ResumeGame();

private:
    void Choose(engine::Image* image, bool wheelControl, int type);
};

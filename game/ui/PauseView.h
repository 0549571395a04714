// PauseView: the pause screen's view in the driving scene: resume, restart and leave with their
// confirmation windows ("imgRestart", "imgQuit"), the settings window ("imgSet") with the choice
// of driving control (buttons, tilt, wheel) and the sound and mirror switches. The windows are
// images on the panel that the view opens and closes itself; while one is open the main card
// ("Main", scene) steps aside, so a press meant for the window never reaches the card.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/ui/ViewMono.h"

namespace engine {
class Image;
}
class PauseViewPresenter;

enum class PauseViewEvent {
    ShowSet = 0,
    Restart = 1,
    Menu = 2,
    Resume = 3,
    Button = 4,
    Tilt = 5,
    Wheel = 6,
    Mirrors = 7,
    Sound = 8,
};

template <>
struct ScreenEnumNames<PauseViewEvent> {
    static constexpr std::array<std::string_view, 9> kNames = {
        "ShowSet", "Restart", "Menu", "Resume", "Button", "Tilt", "Wheel", "Mirrors", "Sound"};
};

class PauseView : public ViewMono<PauseViewPresenter> {
public:
    /// Seconds of real time the loading overlay stays before the garage loads.
    static constexpr float kLeaveDelay = 1.5f;
    /// The child of the panel root that holds the self-promotion banner.
    static constexpr std::string_view kBannerArea = "Canvas";

    /// The pictures of the three control choices (scene).
    engine::Ref<engine::Image> imgButton;
    engine::Ref<engine::Image> imgTilt;
    engine::Ref<engine::Image> imgWheel;
    /// [0] marks the chosen control, [1] the others (scene).
    std::vector<engine::Ref<engine::Sprite>> sprOnOff;
    /// The main card with resume, restart, leave and settings (scene).
    engine::Ref<engine::GameObject> Main;
    /// The self-promotion banner has been placed on this screen.
    bool bShowedSelfAdIcon = false;

    bool HandButton(engine::GameObject* btn) override;
    /// The framework's show with the main card up; the first time also the banner.
    void ShowPanel() override;

    /// Opens the leave confirmation (no control of the shipped screen does).
    void ShowQuit();
    /// Leaves the run: an interstitial, then the loading overlay and the garage.
    void LeaveToGarage();
    /// Marks `chosen` with sprOnOff[0] and the other two with sprOnOff[1].
    void MarkControl(engine::Image* chosen);
    /// Closes the open window; false when none is open.
    bool Back();

private:
    /// The main card (and the banner beside it) up, or out of the way of a window.
    void CardUp(bool up);
    void OpenWindow(std::string_view image);
    void CloseWindow(std::string_view image);
    void PlaceBanner();
    engine::Routine DelayLeave();
};

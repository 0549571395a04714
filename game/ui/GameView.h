// GameView: the driving screen's view: pedals, boost, steering arrows and horn, reported on touch
// down and touch up so that a held control stays applied; reverse, pause, retry and the five
// camera buttons, reported on click; the boost gauge, the mission caption and the
// broken-windscreen overlay. The copies of a pedal in the three control sets act alike.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/camera/CameraType.h"
#include "game/ui/ViewMono.h"

namespace engine {
class Image;
}
class GameViewPresenter;

enum class GameViewEvent {
    Throttle = 0,
    Full = 1,
    Brake = 2,
    ToggleReversing = 3,
    Pause = 4,
    Retry = 5,
    NextCam = 6,
    Left = 7,
    Right = 8,
    Horn = 9,
};

template <>
struct ScreenEnumNames<GameViewEvent> {
    static constexpr std::array<std::string_view, 10> kNames = {
        "Throttle", "Full",    "Brake", "ToggleReversing", "Pause",
        "Retry",    "NextCam", "Left",  "Right",           "Horn"};
};

template <>
struct ScreenEnumNames<CameraType> {
    static constexpr std::array<std::string_view, 5> kNames = {"Left", "Right", "Center", "Back",
                                                               "Forward"};
};

class GameView : public ViewMono<GameViewPresenter> {
public:
    /// The boost gauge, taken from the image "imgFull" when the panel initialises.
    engine::Ref<engine::Image> imgFull;
    /// The broken-windscreen overlay (scene).
    engine::Ref<engine::GameObject> Broken;

    /// Gives every bound button a pointer listener for the press-and-release controls, and
    /// starts decoding the broken-windscreen pictures.
    void InitPanel() override;
    bool HandButton(engine::GameObject* btn) override;

    /// The gauge shows `f` seconds of boost reserve; 10 fill it.
    void UpdateImgFull(float f);
    /// "txtMisson" = "MISSION <num>".
    void SetMissonNumber(int num);
    void Showbroken(bool show);
    /// Shows exactly the marker image of camera `camId`.
    void SetCamState(CameraType camId);

private:
    void OnPointer(engine::GameObject* btn, bool down);
    /// Starts decoding the overlay's pictures while it is still hidden.
    void PrefetchBroken() const;
};

// SetView: the garage's settings screen, two windows on one panel: the settings window
// ("imgSet": sound, mirror, privacy) and the colour window ("imgColor": ten swatches that
// preview a body colour on the garage model, and the button that buys it). Closing either window
// hides the whole panel.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/ViewMono.h"

class SetViewPresenter;

enum class SetViewEvent {
    Sound = 0,
    Mirrors = 1,
    Transmission = 2,
    SetClose = 3,
    ColorClose = 4,
    Color = 5,
    ApplyColor = 6,
};

template <>
struct ScreenEnumNames<SetViewEvent> {
    static constexpr std::array<std::string_view, 7> kNames = {
        "Sound", "Mirrors", "Transmission", "SetClose", "ColorClose", "Color", "ApplyColor"};
};

class SetView : public ViewMono<SetViewPresenter> {
public:
    /// Marks the swatch being previewed (scene); moved onto the swatch pressed.
    engine::Ref<engine::GameObject> selectedMarker;

    bool HandButton(engine::GameObject* btn) override;

    /// The panel with the settings window alone.
    void ShowSetWindow();
    /// The panel with the colour window alone.
    void ShowColorWindow();
    void UpdateSound(std::string_view text);
    void UpdateMirrors(std::string_view text);
    /// Whichever window is open closes as its close button would; false with the panel hidden.
    bool Back();

private:
    void ShowWindow(std::string_view image);
    void MarkSwatch(engine::GameObject* swatch);
};

// Settings: the graphics settings panel: switches for the ambient sound, sun shafts and bloom,
// and dropdowns for the quality level and the resolution. It shows the stored choices when it
// starts and stores each change (the switches one frame after the click, once the toggle has
// settled); the scene's SettingsLoader applies them. The resolution is stored only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

class Settings : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> AmbientSound;
    engine::Ref<engine::Toggle> Shaft;
    engine::Ref<engine::Toggle> amplifyColor;
    engine::Ref<engine::Dropdown> qualityDrop;
    engine::Ref<engine::Dropdown> resolutionDrop;
    /// The panel's window, shown by "ShowWindow" and hidden by "HideWindow" (scene).
    engine::Ref<engine::GameObject> window;

    void Start() override;

    void Set_AmbientSound();
    void Set_Shaft();
    void Set_AmplifyColor();
    void SetQualityLevel();
    void SetResolution();
    /// Switches the loader's camera effects as stored.
    void UpdateSettings();
    void ShowWindow();
    void HideWindow();

private:
    engine::Routine StoreAmbientSound();
    engine::Routine StoreShaft();
    engine::Routine StoreAmplifyColor();
    /// The dropdowns get the engine's quality names and the usual resolutions when the scene
    /// gives them no options.
    void FillOptions();
};

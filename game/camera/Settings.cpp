/*
 * Connects the panel's controls to the stored graphics choices. Start fills empty dropdowns and
 * then shows the stored values without raising change events. The switch handlers start coroutines
 * that store the toggle a frame later and then ask the SettingsLoader, if there is one, to apply
 * the result. The dropdown handlers store at once, and the quality level also goes straight to the
 * engine.
 */
#include "game/camera/Settings.h"

#include <string>
#include <vector>

#include "engine/render/QualitySettings.h"
#include "game/camera/GraphicsPrefs.h"
#include "game/camera/SettingsLoader.h"
#include "game/core/GamePrefs.h"

namespace {

bool On(const engine::Ref<engine::Toggle>& toggle) {
    // A missing toggle reads as off, so its handler would store off.
    return toggle && toggle->isOn();
}

void Show(const engine::Ref<engine::Toggle>& toggle, std::string_view key) {
    if (engine::Toggle* t = toggle.get()) {
        // Setting it with notification would run the change handlers and store the value just
        // read.
        t->SetIsOnWithoutNotify(graphics::IsOn(key));
    }
}

}  // namespace

void Settings::FillOptions() {
    // Options already set in the scene are kept; only an empty list is filled.
    if (engine::Dropdown* q = qualityDrop.get(); q && q->options().empty()) {
        q->AddOptions(engine::QualitySettings::names());
    }
    if (engine::Dropdown* r = resolutionDrop.get(); r && r->options().empty()) {
        r->AddOptions({"1280 x 720", "1600 x 900", "1920 x 1080", "2560 x 1440"});
    }
}

void Settings::Start() {
    // Has to run first: the dropdowns need their options before an index is selected, and the
    // resolution lookup below is given their number, 4 with the built-in list.
    FillOptions();
    Show(AmbientSound, graphics::kAmbientSound);
    Show(Shaft, graphics::kShaft);
    Show(amplifyColor, graphics::kAmplifyColor);
    if (engine::Dropdown* q = qualityDrop.get()) {
        q->SetValueWithoutNotify(graphics::StoredQuality());
    }
    if (engine::Dropdown* r = resolutionDrop.get()) {
        r->SetValueWithoutNotify(graphics::StoredResolution(static_cast<int>(r->options().size())));
    }
}

void Settings::Set_AmbientSound() {
    StartCoroutine(StoreAmbientSound(), "StoreAmbientSound");
}

void Settings::Set_Shaft() {
    StartCoroutine(StoreShaft(), "StoreShaft");
}

void Settings::Set_AmplifyColor() {
    StartCoroutine(StoreAmplifyColor(), "StoreAmplifyColor");
}

engine::Routine Settings::StoreAmbientSound() {
    // The toggle is read after the wait, so what is stored is its state in the next frame, not at
    // the click.
    co_await engine::NextFrame{};
    graphics::StoreSwitch(graphics::kAmbientSound, On(AmbientSound));
    // Without a loader the choice is still stored, and a loader reads it when it next starts.
    if (SettingsLoader* loader = SettingsLoader::Instance.get()) {
        loader->ApplyAmbientSound();
    }
}

engine::Routine Settings::StoreShaft() {
    co_await engine::NextFrame{};
    graphics::StoreSwitch(graphics::kShaft, On(Shaft));
    UpdateSettings();
}

engine::Routine Settings::StoreAmplifyColor() {
    co_await engine::NextFrame{};
    graphics::StoreSwitch(graphics::kAmplifyColor, On(amplifyColor));
    UpdateSettings();
}

void Settings::SetQualityLevel() {
    if (engine::Dropdown* q = qualityDrop.get()) {
        GamePrefs::SetInt(graphics::kQuality, q->value());
        engine::QualitySettings::SetQualityLevel(q->value());
    }
}

void Settings::SetResolution() {
    if (engine::Dropdown* r = resolutionDrop.get()) {
        // Stores the index in the option list, not a width or height.
        GamePrefs::SetInt(graphics::kResolution, r->value());
    }
}

void Settings::UpdateSettings() {
    if (SettingsLoader* loader = SettingsLoader::Instance.get()) {
        loader->ApplyEffects();
    }
}

void Settings::ShowWindow() {
    if (engine::GameObject* w = window.get()) {
        w->SetActive(true);
    }
}

void Settings::HideWindow() {
    if (engine::GameObject* w = window.get()) {
        w->SetActive(false);
    }
}

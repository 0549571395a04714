/*
 * Reads graphics choices from GamePrefs and applies them to a camera's object or to the engine's
 * quality settings. Switches go through IsOn and StoreSwitch, while dropdown positions go through
 * Clamped, so callers get an index within the available choices.
 */
#include "game/camera/GraphicsPrefs.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PostEffects.h"
#include "engine/render/QualitySettings.h"
#include "game/core/GamePrefs.h"

namespace graphics {
namespace {

/// A stored choice within 0 .. count-1; the first time one is out of range, says so.
int Clamped(std::string_view key, int count, bool& reported) {
    const int stored = GamePrefs::GetInt(key, 0);
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires. A
    // stored 7 with 4 choices gives 3; with no choices the result is 0.
    const int clamped = std::clamp(stored, 0, std::max(0, count - 1));
    if (clamped != stored && !reported) {
        reported = true;
        engine::Log::Warning("Graphics: the stored {} {} does not exist; {} is used", key, stored,
                             clamped);
    }
    return clamped;
}

template <typename Effect>
void Switch(engine::GameObject& camera, bool on) {
    auto* effect = camera.GetComponent<Effect>();
    // An absent effect already counts as off, so one is added only when switching on.
    if (!effect && on) {
        effect = camera.AddComponent<Effect>();
    }
    if (effect) {
        effect->enabled(on);
    }
}

}  // namespace

bool IsOn(std::string_view key) {
    // Exact match: a missing key reads as 0, and a stored 1 is off as well.
    return GamePrefs::GetInt(key, 0) == kOn;
}

void StoreSwitch(std::string_view key, bool on) {
    GamePrefs::SetInt(key, on ? kOn : 0);
}

void ApplyEffects(engine::GameObject& camera) {
    Switch<engine::SunShafts>(camera, IsOn(kShaft));
    Switch<engine::Bloom>(camera, IsOn(kAmplifyColor));
}

int StoredQuality() {
    if (!GamePrefs::HasKey(kQuality)) {
        return engine::QualitySettings::GetQualityLevel();
    }
    static bool reported = false;
    return Clamped(kQuality, static_cast<int>(engine::QualitySettings::names().size()), reported);
}

void ApplyQuality() {
    if (GamePrefs::HasKey(kQuality)) {
        engine::QualitySettings::SetQualityLevel(StoredQuality());
    }
}

int StoredResolution(int count) {
    static bool reported = false;
    return Clamped(kResolution, count, reported);
}

}  // namespace graphics

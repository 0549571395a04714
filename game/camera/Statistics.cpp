/*
 * Copies stored counters into the panel's labels once, at Start; later changes to the store do not
 * show until a new panel starts. Missing keys read as 0 and missing widgets are skipped.
 */
#include "game/camera/Statistics.h"

#include <string>

#include "engine/core/math/Mathf.h"
#include "game/core/GamePrefs.h"

namespace {

void ShowCounter(const engine::Ref<engine::Text>& label, std::string_view key) {
    if (engine::Text* t = label.get()) {
        t->text(std::to_string(GamePrefs::GetInt(key, 0)));
    }
}

}  // namespace

void Statistics::Start() {
    ShowCounter(TotalPassed, "TotalPassed");
    ShowCounter(TotalFailed, "TotalFailed");
    ShowCounter(PassedLevels, "PassedLevels");
    ShowCounter(TotalCollisions, "TotalCollisions");
    if (engine::Text* t = TotalScores.get()) {
        t->text(std::to_string(GamePrefs::GetInt("Coins", 0)) + " $");
    }
    if (engine::Slider* s = levelXP.get()) {
        const float xp = static_cast<float>(GamePrefs::GetInt("LevelXP", 0));
        // Only the display is limited: with a maximum of 1000, a stored 1500 shows as a full bar
        // and the label reads 1000, because it takes its number from the slider.
        s->value(engine::Mathf::Clamp(xp, 0.0f, s->maxValue()));
        if (engine::Text* t = levelXpTXT.get()) {
            t->text(std::to_string(static_cast<int>(s->value())));
        }
    }
}

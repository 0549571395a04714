/*
 * Writes score, speed and gear into named texts and turns the dial needle. The text and image that
 * are looked up here may be absent from a scene, and their part is then skipped.
 */
#include "game/ui/GameInfoView.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/GameInfoViewPresenter.h"

void GameInfoView::Score(int value) {
    UpdateText("txtScore", value);
    if (engine::Text* pass = GetText("txtPassScore")) {
        engine::GameObject* go = pass->gameObject();
        // Switching off first makes the next line a real change of state, which replays the effect
        // even if the object was already showing.
        go->SetActive(false);
        go->SetActive(true);
    }
}

void GameInfoView::CurrentSpeed(float value) {
    UpdateText("txtCurrentSpeed", static_cast<int>(value));
    if (engine::Image* needle = GetImage("imgSpeedPointer")) {
        // Unturned the needle points at the middle of the scale; positive angles turn it back.
        const float shown = std::clamp(value, 0.0f, kDialTopSpeed);
        // Speed 0 gives 270 * 0.5 = 135 degrees, 60 gives 67.5, 120 gives 0 and 240 gives -135.
        // The clamp holds the needle at the ends of the scale, while the text above still shows
        // the unclamped speed.
        const float angle = kDialSweepDegrees * (0.5f - shown / kDialTopSpeed);
        needle->transform()->localRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    }
}

void GameInfoView::Gear(int value) {
    UpdateText("txtCurrentGear", value + 1);
}

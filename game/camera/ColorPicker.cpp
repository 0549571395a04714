/*
 * Connects each swatch to SetColor, which stores the choice and repaints the car on show.
 */
#include "game/camera/ColorPicker.h"

#include "engine/core/GameObject.h"
#include "game/camera/ColorLoader.h"
#include "game/core/GamePrefs.h"

void ColorPicker::Start() {
    engine::Ref<ColorPicker> self(this);
    for (size_t i = 0; i < swatches.size(); ++i) {
        if (engine::Button* b = swatches[i].get()) {
            const int id = static_cast<int>(i);
            b->onClick().AddListener([self, id] {
                if (ColorPicker* picker = self.get()) {
                    picker->SetColor(id);
                }
            });
        }
    }
}

void ColorPicker::SetColor(int id) {
    // Stored before the car is looked up, so the choice survives when no car is present; a
    // ColorLoader whose carNumber equals CarID reads the same key when it starts.
    GamePrefs::SetInt(GamePrefs::Key("CarColor", GamePrefs::GetInt("CarID", 0)), id);
    if (id < 0 || id >= static_cast<int>(Colors.size())) {
        return;
    }
    engine::GameObject* car = engine::GameObject::FindWithTag("Player");
    auto* loader = car ? car->GetComponentInChildren<ColorLoader>(true) : nullptr;
    if (loader) {
        loader->Paint(Colors[static_cast<size_t>(id)]);
    }
}

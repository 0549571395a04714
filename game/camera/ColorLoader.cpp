/*
 * Paints a car's material from a stored palette index at start, and with any colour passed to
 * Paint.
 */
#include "game/camera/ColorLoader.h"

#include "game/core/GamePrefs.h"

void ColorLoader::Start() {
    const std::string key = GamePrefs::Key("CarColor", carNumber);
    if (!GamePrefs::HasKey(key)) {
        return;
    }
    const int index = GamePrefs::GetInt(key, 0);
    // With five colours only 0 to 4 paint; any other stored index leaves the material as it is.
    if (index >= 0 && index < static_cast<int>(Colors.size())) {
        Paint(Colors[static_cast<size_t>(index)]);
    }
}

void ColorLoader::Paint(engine::Color c) {
    engine::Material* m = material.get();
    if (!m) {
        return;
    }
    if (m->HasProperty("_DiffuseColor")) {
        m->SetColor("_DiffuseColor", c);
    } else {
        m->color(c);
    }
}

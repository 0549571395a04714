/*
 * Passes its own enabling and disabling on to each listed mirror, skipping references that are
 * empty.
 */
#include "game/camera/MirrorSwitch.h"

void MirrorSwitch::OnEnable() {
    Switch(true);
}

void MirrorSwitch::OnDisable() {
    Switch(false);
}

void MirrorSwitch::Switch(bool on) {
    for (const auto& mirror : mirrors) {
        if (MirrorReflection* m = mirror.get()) {
            m->enabled(on);
        }
    }
}

/*
 * Plays named interface sounds through the sound manager, or does nothing without one.
 */
#include "game/ui/ScreenSound.h"

#include "game/core/SoundManager.h"

void PlayScreenSound(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->PlayAudio(name);
    }
}

void PlayClick() {
    PlayScreenSound(kClickSound);
}

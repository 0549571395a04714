/*
 * Reads the settings from the store once, then answers from memory; each change is written and
 * flushed before the setter returns.
 */
#include "game/core/Set.h"

#include "game/core/GamePrefs.h"

Set::Set() {
    mute = GamePrefs::GetBool(STR_MUTE, false);
    useMirrors = GamePrefs::GetBool(STR_MIRRORS, true);
}

void Set::Mute(bool value) {
    mute = value;
    GamePrefs::SetBool(STR_MUTE, value);
    GamePrefs::Flush();
}

void Set::UseMirrors(bool value) {
    useMirrors = value;
    GamePrefs::SetBool(STR_MIRRORS, value);
    GamePrefs::Flush();
}

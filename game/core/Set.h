// Set: the player's settings: sound off and rear-view mirror on, kept in the preference store as
// boolean strings and saved at every change.
#pragma once

#include <string_view>

class Set {
public:
    static constexpr std::string_view STR_MUTE = "Mute";
    static constexpr std::string_view STR_MIRRORS = "STR_MIRRORS";

    /// Reads both settings (sound on and mirror on by default).
    Set();

    bool mute = false;
    bool useMirrors = true;

    bool Mute() const { return mute; }
    void Mute(bool value);
    bool UseMirrors() const { return useMirrors; }
    void UseMirrors(bool value);
};

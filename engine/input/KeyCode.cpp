/*
 * Converts between key codes and their text names. A table indexed by the enum's value serves both
 * directions, and a second table of short forms is used only when reading a name, so several
 * spellings can lead to one key while each key is written in a single way.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Must follow the order of the KeyCode enum, as the position is the value: "A" is 1, "Alpha0" is
// 27. Too many names fail to compile, but too few would leave empty entries at the end.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "Space",       "Return",
    "Escape",     "Backspace",   "Tab",
    "Delete",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",
};

/// Short forms people write in data files.
struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr Alias kAliases[] = {
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Enter", KeyCode::Return},
    {"Esc", KeyCode::Escape},
    {"Shift", KeyCode::LeftShift},
    {"Ctrl", KeyCode::LeftControl},
    {"Control", KeyCode::LeftControl},
    {"Alt", KeyCode::LeftAlt},
    {"0", KeyCode::Alpha0},
    {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},
    {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},
    {"6", KeyCode::Alpha6},
    {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},
    {"9", KeyCode::Alpha9},
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // which a plain char can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Skips index 0, so "None" is reported as unknown and not as a key. Canonical names are tried
    // before the short forms.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (SameName(kNames[static_cast<size_t>(i)], name)) {
            return static_cast<KeyCode>(i);
        }
    }
    for (const Alias& a : kAliases) {
        if (SameName(a.name, name)) {
            return a.key;
        }
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // Count and anything beyond it fall back to "None". The view points at a string literal, so it
    // stays valid for the whole run.
    return i > 0 && i < kKeyCodeCount ? kNames[static_cast<size_t>(i)] : kNames[0];
}

}  // namespace engine

#include "app/KeyboardHelp.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/input/KeyBindings.h"

namespace app {
namespace {

using engine::KeyCode;
using Keys = std::vector<KeyCode>;

/// What the keys of bindings do for the player, found by the names of the buttons they press.
/// A pair is two opposite actions whose keys are shown side by side ("W/S throttle/brake").
struct Action {
    std::string_view words;
    std::array<std::string_view, 2> first;   ///< button name prefixes
    std::array<std::string_view, 2> second;  ///< the opposite action's, for a pair
};

constexpr std::array<Action, 7> kActions = {{
    {"throttle/brake", {"btnThrottle", ""}, {"btnBrake", "btnBarke"}},
    {"boost", {"btnFull", ""}, {"", ""}},
    {"horn", {"btnHorn", ""}, {"", ""}},
    {"reverse", {"btnToggleReversing", ""}, {"", ""}},
    {"pause", {"btnPause", "btnResume"}, {"", ""}},
    {"camera", {"btnNextCam", ""}, {"", ""}},
    {"retry", {"btnRetry", ""}, {"", ""}},
}};
constexpr std::array<std::string_view, 2> kBackButtons = {"btnBack", ""};

// The platform's back key (Android's back button arrives as Escape too); the screens decide what
// it does, so it is named once, at the end, whatever else it is bound to.
constexpr KeyCode kBackKey = KeyCode::Escape;

bool Matches(const std::string& button, const std::array<std::string_view, 2>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return !p.empty() && button.starts_with(p); });
}

bool BindingMatches(const engine::KeyBinding& b, const std::array<std::string_view, 2>& prefixes) {
    return std::any_of(b.buttons.begin(), b.buttons.end(),
                       [&](const std::string& n) { return Matches(n, prefixes); });
}

void AddKeys(Keys& to, const Keys& keys) {
    for (KeyCode k : keys) {
        if (k != kBackKey && std::find(to.begin(), to.end(), k) == to.end()) {
            to.push_back(k);
        }
    }
}

Keys KeysOf(const engine::KeyBindings& bindings, const std::array<std::string_view, 2>& prefixes) {
    Keys keys;
    for (const engine::KeyBinding& b : bindings.bindings()) {
        if (BindingMatches(b, prefixes)) {
            AddKeys(keys, b.keys);
        }
    }
    return keys;
}

std::string KeyText(KeyCode k) {
    std::string name(engine::KeyCodeName(k));
    if (name.ends_with("Arrow")) {
        name.resize(name.size() - 5);
    } else if (name.starts_with("Alpha")) {
        name.erase(0, 5);
    }
    return name;
}

/// "W or Up"; for a pair, "W/S or Up/Down".
std::string KeysText(const Keys& first, const Keys& second) {
    std::vector<std::string> parts;
    if (second.empty()) {
        for (KeyCode k : first) {
            parts.push_back(KeyText(k));
        }
    } else {
        for (size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
            parts.push_back(KeyText(first[i]) + "/" + KeyText(second[i]));
        }
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == parts.size() ? " or " : ", ") + parts[i];
    }
    return out;
}

/// A binding no action knows is shown by its first button's name ("btnLights" -> "Lights").
std::string UnknownWords(const engine::KeyBinding& b) {
    std::string name = b.buttons.empty() ? "?" : b.buttons.front();
    return name.starts_with("btn") ? name.substr(3) : name;
}

bool Known(const engine::KeyBinding& b) {
    if (BindingMatches(b, {"btnSteerLeft", "btnSteerRight"}) ||
        BindingMatches(b, {"btnCloseAd", ""}) || BindingMatches(b, kBackButtons)) {
        return true;
    }
    return std::any_of(kActions.begin(), kActions.end(), [&](const Action& a) {
        return BindingMatches(b, a.first) || BindingMatches(b, a.second);
    });
}

}  // namespace

std::string KeyboardLine(const engine::KeyBindings& bindings) {
    std::vector<std::string> items;
    // Steering: the tilt keys, then the keys of the on-screen steering buttons.
    Keys left;
    Keys right;
    AddKeys(left, bindings.tilt().left);
    AddKeys(right, bindings.tilt().right);
    AddKeys(left, KeysOf(bindings, {"btnSteerLeft", ""}));
    AddKeys(right, KeysOf(bindings, {"btnSteerRight", ""}));
    if (!left.empty() && !right.empty()) {
        items.push_back(KeysText(left, right) + " steer");
    }
    for (const Action& a : kActions) {
        Keys first = KeysOf(bindings, a.first);
        Keys second = a.second[0].empty() ? Keys{} : KeysOf(bindings, a.second);
        if (!first.empty() && (a.second[0].empty() || !second.empty())) {
            items.push_back(KeysText(first, second) + " " + std::string(a.words));
        }
    }
    for (const engine::KeyBinding& b : bindings.bindings()) {
        Keys keys;
        AddKeys(keys, b.keys);
        if (!Known(b) && !keys.empty()) {
            items.push_back(KeysText(keys, {}) + " " + UnknownWords(b));
        }
    }
    Keys back = KeysOf(bindings, kBackButtons);
    back.push_back(kBackKey);
    items.push_back(KeysText(back, {}) + " back");
    std::string line = "Keyboard: ";
    for (size_t i = 0; i < items.size(); ++i) {
        line += (i == 0 ? "" : ", ") + items[i];
    }
    return line + "; the mouse taps";
}

}  // namespace app

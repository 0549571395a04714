// KeyCode: the keys game code asks about, with the names data files (key bindings, input
// scripts, scenes) use for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint8_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count  ///< number of key codes; not a key
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The key of a name: "W", "Space", "Escape", "UpArrow" (also "Up"), "Alpha1" (also "1"), ...
/// Case-insensitive; nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The canonical name ("UpArrow", "W"); "None" for None and out-of-range values.
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine

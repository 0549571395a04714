// ScreenEnum: member names of the enumerations that travel between views and presenters. Screen
// events and their payloads go by member name, so the name, not the number, is the contract.
// An enumeration takes part by specialising ScreenEnumNames<E> with kNames in member order
// (members numbered 0, 1, 2, ...).
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

template <typename E>
struct ScreenEnumNames;

template <typename E>
concept ScreenEnum = std::is_enum_v<E> && requires {
    ScreenEnumNames<E>::kNames.size();
};

/// The member's name; empty for a value outside the enumeration.
template <ScreenEnum E>
constexpr std::string_view EnumText(E value) {
    constexpr const auto& names = ScreenEnumNames<E>::kNames;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view{};
}

/// The member named `text` (exact, case-sensitive), or one given by its number; nothing else.
template <ScreenEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    constexpr const auto& names = ScreenEnumNames<E>::kNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            return static_cast<E>(i);
        }
    }
    int n = -1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec == std::errc{} && ptr == end && n >= 0 && static_cast<std::size_t>(n) < names.size()) {
        return static_cast<E>(n);
    }
    return std::nullopt;
}

/// A control's object name and the screen event it raises.
template <ScreenEnum E>
struct NamedEvent {
    std::string_view name;
    E event;
};

/// The entry of `table` for the control `name` (exact match), or null.
template <ScreenEnum E>
const NamedEvent<E>* FindEvent(std::span<const NamedEvent<E>> table, std::string_view name) {
    for (const NamedEvent<E>& e : table) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

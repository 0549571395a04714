// EnumNames: the one way the SDK turns an enumeration member into its name (log lines and event
// segments). An enumeration takes part by specialising EnumNames<E> with a table kNames in
// member order; ToString(E) then reads it, and gives empty text for a value outside the table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace BriskSDK {

template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kNames.size();
};

/// A member's name as text; empty for a value outside the enumeration.
template <NamedEnum E>
constexpr std::string_view ToString(E value) {
    constexpr const auto& names = EnumNames<E>::kNames;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view{};
}

/// Whether the table of E ends with `last` (a check that the table lines up with the members).
template <NamedEnum E>
constexpr bool NamesEndWith(E last) {
    return static_cast<std::size_t>(last) + 1 == EnumNames<E>::kNames.size();
}

}  // namespace BriskSDK

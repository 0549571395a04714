// StringKeys: hashing for maps keyed by std::string that are looked up with string_view, so a
// lookup never builds a temporary string.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct StringKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// JsonNumber: the one checked conversion of a JSON number that came from outside (settings
// files, stored documents, replies) to the type the code keeps it in. A value that is not a
// number, not whole where a whole number is kept, or outside the range the caller can do
// arithmetic with, is refused, so that no later multiply, cast or clock addition can overflow.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine::json {

/// `value` as T when it is a number within [min, max] (and whole when T is integral).
template <typename T>
std::optional<T> CheckedNumber(const nlohmann::json& value, T min, T max) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            return std::nullopt;
        }
        const double d = value.get<double>();
        if (!std::isfinite(d) || d < static_cast<double>(min) || d > static_cast<double>(max)) {
            return std::nullopt;
        }
        return static_cast<T>(d);
    } else {
        // Every whole number a JSON document can hold, before it is narrowed to T.
        std::optional<std::int64_t> whole;
        std::optional<std::uint64_t> big;
        if (value.is_number_unsigned()) {
            big = value.get<std::uint64_t>();
        } else if (value.is_number_integer()) {
            whole = value.get<std::int64_t>();
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            // 2^63 and 2^64 are exact doubles: anything at or past them does not fit.
            if (!std::isfinite(d) || std::trunc(d) != d || d < -0x1p63 || d >= 0x1p64) {
                return std::nullopt;
            }
            if (d >= 0) {
                big = static_cast<std::uint64_t>(d);
            } else {
                whole = static_cast<std::int64_t>(d);
            }
        } else {
            return std::nullopt;
        }
        if (big) {
            if constexpr (std::is_signed_v<T>) {
                if (max < 0 || *big > static_cast<std::uint64_t>(max) ||
                    (min > 0 && *big < static_cast<std::uint64_t>(min))) {
                    return std::nullopt;
                }
            } else {
                if (*big < min || *big > max) {
                    return std::nullopt;
                }
            }
            return static_cast<T>(*big);
        }
        if constexpr (std::is_unsigned_v<T>) {
            if (*whole < 0 || static_cast<std::uint64_t>(*whole) < min ||
                static_cast<std::uint64_t>(*whole) > max) {
                return std::nullopt;
            }
        } else {
            if (*whole < static_cast<std::int64_t>(min) ||
                *whole > static_cast<std::int64_t>(max)) {
                return std::nullopt;
            }
        }
        return static_cast<T>(*whole);
    }
}

/// Reads `object[key]` into `out` when it passes CheckedNumber. A missing key leaves `out` as
/// it is; a refused value is logged as "<context>: <key> ..." and leaves it too. True when the
/// key was missing or taken.
template <typename T>
bool ReadNumber(const nlohmann::json& object, std::string_view key, T& out, T min, T max,
                std::string_view context) {
    if (!object.is_object()) {
        return true;
    }
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (std::optional<T> v = CheckedNumber<T>(*it, min, max)) {
        out = *v;
        return true;
    }
    if constexpr (std::is_integral_v<T>) {
        Log::Warning("{}: \"{}\" is not a whole number from {} to {}; default kept", context, key,
                     min, max);
    } else {
        Log::Warning("{}: \"{}\" is not a number from {} to {}; default kept", context, key, min,
                     max);
    }
    return false;
}

}  // namespace engine::json

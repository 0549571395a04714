// Analytics: the path of every SDK report to the cloud client. Builds event names from
// segments (with cut points that send the name built so far), cuts them to 39 characters and
// holds them back until the cloud client's dependency check has answered.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/ReportEnums.h"

namespace BriskSDK::Analytics {

/// One segment of an event name: text, or a member of a reporting enumeration by name.
struct Segment {
    std::string_view text;

    Segment(std::string_view t) : text(t) {}
    Segment(const char* t) : text(t) {}
    Segment(const std::string& t) : text(t) {}
    template <typename E>
    requires std::is_enum_v<E> && requires(E e) {
        { ToString(e) } -> std::convertible_to<std::string_view>;
    }
    Segment(E e) : text(ToString(e)) {}
};

class Analytics {
public:
    /// Event names are at most this long; longer ones are cut.
    static constexpr std::size_t kMaxEventNameLength = 39;

    /// Composite report: the segments joined with "_" from the left. After segment i, the name
    /// so far is sent when i is in `startIn`; the full name is sent at the end unless the last
    /// index is a cut point. No segments: nothing is sent.
    static void Event(std::span<const Segment> strs, std::span<const int> startIn = {});
    static void Event(std::initializer_list<Segment> strs, std::initializer_list<int> startIn = {});
    static void Event(std::span<const std::string> strs, std::span<const int> startIn = {});

    /// Single-name report: cut to 39 characters; queued until the dependency check answered,
    /// then delivered after everything queued before it.
    static void Event(std::string_view name);

    /// The length rule alone: names of 40 characters or more are cut to 39.
    static std::string CheckEventNameLength(std::string_view name);

    /// When false, names reported after the dependency check are dropped (default true).
    static bool IsEnableAnalytics();
    static void IsEnableAnalytics(bool enabled);

    /// Names held back until the dependency check answers, in reporting order.
    static const std::vector<std::string>& EventList();
    /// Empties the queue and restores the defaults (tests).
    static void Reset();

private:
    template <typename Text>
    static void Compose(std::span<const Text> strs, std::span<const int> startIn);
};

}  // namespace BriskSDK::Analytics

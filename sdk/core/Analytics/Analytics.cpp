/*
 * Joins event segments with underscores, shortens the name and hands it to Firebase. The segment
 * overloads go through Compose, which may send several prefixes of one name, and they all end in
 * the Event that takes a finished name. That one queues names in gEventList until Firebase is
 * initialised; the queue is emptied by the first enabled report after that, not by the
 * initialisation itself.
 */
#include "sdk/core/Analytics/Analytics.h"

#include <algorithm>

#include "sdk/core/Analytics/EventName.h"
#include "sdk/core/Analytics/FireBaseAnalytics.h"
#include "sdk/core/FireBaseMgr.h"

namespace BriskSDK::Analytics {
namespace {

// Reports come from the main thread only, so the queue needs no lock.
std::vector<std::string> gEventList;
bool gIsEnableAnalytics = true;

std::string_view TextOf(const Segment& s) {
    return s.text;
}
std::string_view TextOf(const std::string& s) {
    return s;
}

// Counted in characters, never splitting one: names carry outside text.
std::string_view Cut(std::string_view name) {
    return CodePointPrefix(name, Analytics::kMaxEventNameLength);
}

}  // namespace

// startIn lists segment indexes after which the name so far is sent as its own event. Segments a,
// b, c, d with {2} send a_b_c and then a_b_c_d.
template <typename Text>
void Analytics::Compose(std::span<const Text> strs, std::span<const int> startIn) {
    if (strs.empty()) {
        return;
    }
    // Reused between reports: building a name allocates nothing once it has grown.
    thread_local std::string name;
    name.clear();
    const auto isCut = [&startIn](std::size_t i) {
        return std::find(startIn.begin(), startIn.end(), static_cast<int>(i)) != startIn.end();
    };
    for (std::size_t i = 0; i < strs.size(); ++i) {
        if (i > 0) {
            name.push_back('_');
        }
        name.append(TextOf(strs[i]));
        if (isCut(i)) {
            Event(std::string_view(name));
        }
    }
    // The full name goes out unless the loop has just sent it: four segments with {3} give one
    // event, not two.
    if (!isCut(strs.size() - 1)) {
        Event(std::string_view(name));
    }
}

void Analytics::Event(std::span<const Segment> strs, std::span<const int> startIn) {
    Compose(strs, startIn);
}

void Analytics::Event(std::initializer_list<Segment> strs, std::initializer_list<int> startIn) {
    Compose(std::span<const Segment>(strs.begin(), strs.size()),
            std::span<const int>(startIn.begin(), startIn.size()));
}

void Analytics::Event(std::span<const std::string> strs, std::span<const int> startIn) {
    Compose(strs, startIn);
}

void Analytics::Event(std::string_view name) {
    name = Cut(name);
    // This test comes before the enabled flag, so names are queued even while reporting is off.
    if (!FireBaseMgr::Instance().FirebaseInitialized()) {
        gEventList.emplace_back(name);
        return;
    }
    if (!gIsEnableAnalytics) {
        return;
    }
    // Older names go first, to keep the order of reporting; they were cut before being queued.
    if (!gEventList.empty()) {
        for (const std::string& queued : gEventList) {
            FireBaseAnalytics::Event(queued);
        }
        gEventList.clear();
    }
    FireBaseAnalytics::Event(name);
}

std::string Analytics::CheckEventNameLength(std::string_view name) {
    return std::string(Cut(name));
}

bool Analytics::IsEnableAnalytics() {
    return gIsEnableAnalytics;
}

void Analytics::IsEnableAnalytics(bool enabled) {
    gIsEnableAnalytics = enabled;
}

const std::vector<std::string>& Analytics::EventList() {
    return gEventList;
}

void Analytics::Reset() {
    gEventList.clear();
    gIsEnableAnalytics = true;
}

}  // namespace BriskSDK::Analytics

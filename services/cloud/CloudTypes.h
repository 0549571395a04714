// CloudTypes: the values the cloud client reports back: the dependency status, the remote
// configuration's last-fetch record and how an asynchronous call ended.
#pragma once

#include <chrono>
#include <string_view>

namespace cloud {

/// Whether the cloud service can be used on this installation. Available is 0; the other
/// statuses name why not.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// How the latest remote-configuration fetch went.
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };

/// Why the latest fetch failed; Invalid while there was no failure.
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

/// How an asynchronous call ended, independent of what its result says.
enum class TaskStatus { Completed, Faulted, Canceled };

using WallClock = std::chrono::system_clock;

/// The remote configuration's record of its fetches.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    /// Until when the service refuses fetches; the epoch when not throttled.
    WallClock::time_point throttledEndTime{};
    /// When the values last fetched successfully arrived; the epoch before the first fetch.
    WallClock::time_point fetchTime{};
};

std::string_view ToString(DependencyStatus status);
std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);
std::string_view ToString(TaskStatus status);

}  // namespace cloud

/*
 * Turns the cloud client's status enums into text that equals the enumerator names. The returned
 * views point at string literals, so they stay valid for the whole run and need no copy. The
 * switches have no default label, which lets a compiler warn when a new enumerator lacks a case.
 * The return after each switch catches a value cast from outside the enum.
 */
#include "services/cloud/CloudTypes.h"

namespace cloud {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // A value such as static_cast<DependencyStatus>(99) matches no case and ends here, reported as
    // unavailable rather than as usable.
    return "UnavailableOther";
}

std::string_view ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Failure";
}

std::string_view ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    // The fallback is the enum's zero value, the one ConfigInfo starts with.
    return "Invalid";
}

std::string_view ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::Completed:
            return "Completed";
        case TaskStatus::Faulted:
            return "Faulted";
        case TaskStatus::Canceled:
            return "Canceled";
    }
    return "Faulted";
}

}  // namespace cloud

/*
 * Runs one remote-configuration fetch from request to answer, and reads single values afterwards.
 * FetchDataAsync keeps the caller's callback and starts the fetch; FetchComplete then reads the
 * client's record and either answers at once or activates the values first. All answers leave
 * through Callback, so an empty callback is tolerated in one place. Both continuations test a weak
 * token before they touch the object, because the client may outlive it.
 */
#include "sdk/core/RemoteConfig/FireBaseRemoteConfig.h"

#include <fmt/chrono.h>

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "sdk/core/Analytics/Analytics.h"
#include "services/cloud/CloudClient.h"

namespace BriskSDK::RemoteConfig {

using Report = Analytics::Analytics;

FireBaseRemoteConfig::FireBaseRemoteConfig(std::shared_ptr<cloud::CloudClient> client)
    : client_(std::move(client)) {}

// The time is broken down with gmtime, which is what makes the fixed " UTC" suffix true: 86400
// seconds after the epoch gives "1970-01-02 00:00:00 UTC".
std::string FireBaseRemoteConfig::FormatTime(cloud::WallClock::time_point time) {
    const std::time_t t = cloud::WallClock::to_time_t(time);
    return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", fmt::gmtime(t));
}

void FireBaseRemoteConfig::FetchDataAsync(RemoteConfigFetchCallBack callback) {
    engine::Log::Info("Firebase: Fetching data...");
    Report::Event({EventType::Firebase, FirebaseEnum::FetchData});
    // There is a single callback slot: a second call before the first fetch ends replaces the
    // callback, and both completions then go to the newer one.
    m_RemoteConfigFetchCallBack = std::move(callback);
    std::weak_ptr<int> alive = alive_;
    client_->FetchAsync(std::chrono::seconds(0), [this, alive](cloud::TaskStatus task) {
        if (alive.lock()) {
            FetchComplete(task);
        }
    });
}

void FireBaseRemoteConfig::Callback(cloud::LastFetchStatus status) {
    if (m_RemoteConfigFetchCallBack) {
        m_RemoteConfigFetchCallBack(status);
    }
}

// The task status only selects a log line. A canceled or faulted task still goes on to the switch
// on the recorded status, so the caller gets its answer in those cases too.
void FireBaseRemoteConfig::FetchComplete(cloud::TaskStatus task) {
    engine::Log::Info("Firebase: FetchComplete");
    switch (task) {
        case cloud::TaskStatus::Canceled:
            engine::Log::Warning("Firebase: Fetch canceled.");
            break;
        case cloud::TaskStatus::Faulted:
            engine::Log::Warning("Firebase: Fetch encountered an error.");
            break;
        case cloud::TaskStatus::Completed:
            engine::Log::Info("Firebase: Fetch completed successfully!");
            break;
    }
    // The outcome comes from the client's record, not from how the task ended.
    const cloud::ConfigInfo info = client_->Info();
    const std::string_view status = cloud::ToString(info.lastFetchStatus);
    engine::Log::Info("Firebase LastFetchStatus: {}", status);
    Report::Event({EventType::Firebase, FirebaseEnum::FetchData, "FetchComplete", status}, {2});

    switch (info.lastFetchStatus) {
        case cloud::LastFetchStatus::Success: {
            // A fresh token for the second wait: the object can also go away between the end of
            // the fetch and the end of the activation. Success is passed on from inside this
            // continuation, so a caller that reads values in its callback does so after
            // activation.
            std::weak_ptr<int> alive = alive_;
            client_->ActivateAsync([this, alive](bool) {
                if (!alive.lock()) {
                    return;
                }
                engine::Log::Info("Firebase: Remote data loaded and ready (last fetch time {}).",
                                  FormatTime(client_->Info().fetchTime));
                Callback(cloud::LastFetchStatus::Success);
            });
            break;
        }
        case cloud::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == cloud::FetchFailureReason::Throttled) {
                engine::Log::Warning("Firebase: Fetch throttled until {}",
                                     FormatTime(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == cloud::FetchFailureReason::Error) {
                engine::Log::Warning("Firebase: Fetch failed for unknown reason");
            }
            // Reached for every failure reason, including those for which nothing is logged above.
            Callback(cloud::LastFetchStatus::Failure);
            break;
        case cloud::LastFetchStatus::Pending:
            engine::Log::Info("Firebase: Latest Fetch call still pending.");
            Callback(cloud::LastFetchStatus::Pending);
            break;
    }
}

std::string FireBaseRemoteConfig::GetValue(std::string_view key, std::string_view defaultValue) {
    Report::Event({EventType::Firebase, FirebaseEnum::GetValue, key}, {1});
    m_Key = std::string(key);
    std::string value = client_->GetValue(key);
    // An empty value counts as absent, so a key deliberately set to empty text on the server also
    // yields the default.
    if (value.empty()) {
        value = std::string(defaultValue);
    }
    engine::Log::Info("Firebase: Fetching Data: {}", value);
    return value;
}

}  // namespace BriskSDK::RemoteConfig

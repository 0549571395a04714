// FireBaseRemoteConfig: fetches and activates the remote values through the cloud client,
// reads them by key and tells its caller how the fetch went; every step is logged and
// reported.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/cloud/CloudTypes.h"

namespace cloud {
class CloudClient;
}

namespace BriskSDK::RemoteConfig {

class FireBaseRemoteConfig {
public:
    /// Told the client's last-fetch status once a fetch has finished.
    using RemoteConfigFetchCallBack = std::function<void(cloud::LastFetchStatus)>;

    explicit FireBaseRemoteConfig(std::shared_ptr<cloud::CloudClient> client);

    /// Starts a fetch that always asks the server; the outcome reaches `callback` on the main
    /// thread (after activation when it succeeded).
    void FetchDataAsync(RemoteConfigFetchCallBack callback);

    /// The active value of `key`, or `defaultValue` when there is none or it is empty.
    std::string GetValue(std::string_view key, std::string_view defaultValue = {});

    /// The last key read.
    const std::string& Key() const { return m_Key; }

    /// How the fetch logs times: "2024-05-01 12:00:00 UTC".
    static std::string FormatTime(cloud::WallClock::time_point time);

private:
    void FetchComplete(cloud::TaskStatus task);
    void Callback(cloud::LastFetchStatus status);

    std::shared_ptr<cloud::CloudClient> client_;
    RemoteConfigFetchCallBack m_RemoteConfigFetchCallBack;
    std::string m_Key;
    /// Continuations hold this weakly, so that they do nothing once this object is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace BriskSDK::RemoteConfig

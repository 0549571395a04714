// HttpCloudClient: the shipped cloud client. Its settings decide whether the service is
// available; analytics go to the durable queue and the collector, remote values come from
// the configured address by HTTP.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/cloud/AnalyticsClient.h"
#include "services/cloud/CloudClient.h"
#include "services/cloud/CloudSettings.h"
#include "services/cloud/RemoteConfigClient.h"

namespace cloud {

class HttpCloudClient final : public CloudClient {
public:
    explicit HttpCloudClient(CloudSettings settings);
    ~HttpCloudClient() override;

    void CheckAndFixDependenciesAsync(DependencyCallback onMainThread) override;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) override;
    void LogEvent(std::string_view name) override;

    void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) override;
    void ActivateAsync(ActivateCallback done) override;
    std::string GetValue(std::string_view key) const override;
    ConfigInfo Info() const override;

    /// What the dependency check answers for these settings (worked out on the calling thread).
    static DependencyStatus Evaluate(const CloudSettings& settings);

    const CloudSettings& settings() const { return settings_; }
    /// Null while the service is disabled by its settings.
    AnalyticsClient* analytics() { return analytics_.get(); }
    RemoteConfigClient& remoteConfig() { return *remoteConfig_; }

private:
    const CloudSettings settings_;
    const bool usable_;  ///< the settings enable the service
    std::unique_ptr<AnalyticsClient> analytics_;
    std::unique_ptr<RemoteConfigClient> remoteConfig_;
    std::mutex checksMutex_;
    std::vector<std::jthread> checks_;
};

}  // namespace cloud

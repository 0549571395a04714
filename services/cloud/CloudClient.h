// CloudClient: what the SDK asks of the cloud service: the dependency check, event analytics
// and remote configuration. HttpCloudClient is the shipped implementation; tests may install
// their own with SetInstance.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/cloud/CloudTypes.h"

namespace cloud {

class CloudClient {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;
    using FetchCallback = std::function<void(TaskStatus)>;
    using ActivateCallback = std::function<void(bool activated)>;

    virtual ~CloudClient() = default;

    /// Checks whether the service can be used; the answer is worked out on a thread of the
    /// client and `onMainThread` receives it through the engine's main-thread queue.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback onMainThread) = 0;

    // Analytics.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) = 0;
    virtual void LogEvent(std::string_view name) = 0;

    // Remote configuration; the callbacks run on the main thread.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) = 0;
    virtual void ActivateAsync(ActivateCallback done) = 0;
    /// The active value of `key`; empty when the service delivered none.
    virtual std::string GetValue(std::string_view key) const = 0;
    virtual ConfigInfo Info() const = 0;

    /// The process's client: the one installed, else an HttpCloudClient set up from
    /// StreamingAssets/services.json, made on first use.
    static std::shared_ptr<CloudClient> Instance();
    /// Installs a client (null: the next Instance() makes the default one again).
    static void SetInstance(std::shared_ptr<CloudClient> client);
};

}  // namespace cloud

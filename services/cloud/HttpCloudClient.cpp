/*
 * Puts analytics, remote values and the dependency check behind one interface and decides from the
 * settings which of them run. Analytics calls are dropped when the settings do not enable the
 * service, and fetches are refused, while stored remote values can still be read. Checks run on
 * their own threads with copies of the settings, and their answers are posted to the main thread.
 */
#include "services/cloud/HttpCloudClient.h"

#include <unistd.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/MainThread.h"

namespace cloud {
namespace {

bool Usable(const CloudSettings& s) {
    return s.enabled &&
           (s.source == CloudSettings::Source::Code || s.source == CloudSettings::Source::File);
}

}  // namespace

// settings_ must stay declared before usable_: members are initialised in declaration order, and
// Usable() reads the member because the parameter has been moved from. Only the settings count
// here; whether the data directory is writable is left to Evaluate().
HttpCloudClient::HttpCloudClient(CloudSettings settings)
    : settings_(std::move(settings)), usable_(Usable(settings_)) {
    if (usable_) {
        analytics_ = std::make_unique<AnalyticsClient>(settings_);
    }
    remoteConfig_ = std::make_unique<RemoteConfigClient>(settings_);
}

HttpCloudClient::~HttpCloudClient() {
    // Joining under the lock cannot deadlock, as the check threads never take checksMutex_.
    std::lock_guard lock(checksMutex_);
    checks_.clear();  // joins
}

// The source is judged before the enabled flag, so invalid settings that are also disabled report
// UnavailableInvalid. Has a side effect: it creates the data directory if needed, since only an
// existing one can be tested for writing.
DependencyStatus HttpCloudClient::Evaluate(const CloudSettings& settings) {
    switch (settings.source) {
        case CloudSettings::Source::Missing:
            return DependencyStatus::UnavailableMissing;
        case CloudSettings::Source::Invalid:
            return DependencyStatus::UnavailableInvalid;
        case CloudSettings::Source::Code:
        case CloudSettings::Source::File:
            break;
    }
    if (!settings.enabled) {
        return DependencyStatus::UnavailableDisabled;
    }
    const std::filesystem::path dir = settings.ResolvedDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || ::access(dir.c_str(), W_OK) != 0) {
        return DependencyStatus::UnavailablePermission;
    }
    return DependencyStatus::Available;
}

void HttpCloudClient::CheckAndFixDependenciesAsync(DependencyCallback onMainThread) {
    std::lock_guard lock(checksMutex_);
    checks_.emplace_back([settings = settings_, cb = std::move(onMainThread)]() mutable {
        const DependencyStatus status = Evaluate(settings);
        if (cb) {
            engine::MainThread::Post([cb = std::move(cb), status] { cb(status); });
        }
    });
}

void HttpCloudClient::SetAnalyticsCollectionEnabled(bool enabled) {
    if (analytics_) {
        analytics_->SetCollectionEnabled(enabled);
    }
}

void HttpCloudClient::SetSessionTimeoutDuration(std::chrono::milliseconds timeout) {
    if (analytics_) {
        analytics_->SetSessionTimeout(timeout);
    }
}

void HttpCloudClient::LogEvent(std::string_view name) {
    if (analytics_) {
        analytics_->LogEvent(name);
    }
}

void HttpCloudClient::FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) {
    // remoteConfig_ is not touched on this path, so a refusal leaves Info() as it was.
    if (!usable_) {
        engine::Log::Warning("Cloud: fetch refused: the service is not available");
        engine::MainThread::Post([done = std::move(done)] {
            if (done) {
                done(TaskStatus::Faulted);
            }
        });
        return;
    }
    remoteConfig_->FetchAsync(cacheExpiration, std::move(done));
}

void HttpCloudClient::ActivateAsync(ActivateCallback done) {
    remoteConfig_->ActivateAsync(std::move(done));
}

std::string HttpCloudClient::GetValue(std::string_view key) const {
    return remoteConfig_->GetValue(key);
}

ConfigInfo HttpCloudClient::Info() const {
    return remoteConfig_->Info();
}

}  // namespace cloud

#include "sdk/core/Analytics/FireBaseAnalytics.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/cloud/CloudClient.h"

namespace BriskSDK::Analytics {

FireBaseAnalytics::FireBaseAnalytics(std::shared_ptr<cloud::CloudClient> client)
    : client_(std::move(client)) {}

void FireBaseAnalytics::InitializeFirebase() {
    engine::Log::Info("Firebase: Initialize Analytics");
    client_->SetAnalyticsCollectionEnabled(true);
    client_->SetSessionTimeoutDuration(std::chrono::minutes(30));
}

std::string FireBaseAnalytics::DeliveredName(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '.', '_');
    return out;
}

void FireBaseAnalytics::Event(std::string_view name) {
    Tools::MainThreadDispatcher::executeInUpdate([name = std::string(name)]() mutable {
        if (name.empty()) {
            return;
        }
        std::replace(name.begin(), name.end(), '.', '_');
        engine::Log::Info("Firebase Event: {}", name);
        FireBaseMgr::Instance().client().LogEvent(name);
    });
}

}  // namespace BriskSDK::Analytics

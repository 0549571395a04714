/*
 * Turns on the cloud client's analytics and passes event names to it through the main-thread
 * dispatcher. Event copies the name into the queued action; when the action runs, Deliver rewrites
 * that copy, logs it and sends it. Delivery goes through the client that FireBaseMgr holds at that
 * moment, not through client_, which only InitializeFirebase uses.
 */
#include "sdk/core/Analytics/FireBaseAnalytics.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <span>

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

// Repeats the replacement Deliver makes in place, so a change to one has to be made in the other.
std::string FireBaseAnalytics::DeliveredName(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '.', '_');
    return out;
}

namespace {

// A name short enough to travel inside the queued action itself: a report then costs one
// allocation per name (the action) instead of two.
struct InlineName {
    std::array<char, 40> text{};
    std::uint8_t size = 0;
};

void Deliver(std::span<char> name) {
    if (name.empty()) {
        return;
    }
    std::replace(name.begin(), name.end(), '.', '_');
    const std::string_view text(name.data(), name.size());
    engine::Log::Info("Firebase Event: {}", text);
    FireBaseMgr::Instance().client().LogEvent(text);
}

}  // namespace

void FireBaseAnalytics::Event(std::string_view name) {
    // Measured in bytes, not characters: 39 ASCII characters fit, while 39 two-byte characters
    // make 78 bytes and take the std::string path.
    if (name.size() <= InlineName{}.text.size()) {
        InlineName inlineName;
        std::copy(name.begin(), name.end(), inlineName.text.begin());
        inlineName.size = static_cast<std::uint8_t>(name.size());
        // The action owns its characters because the caller's view may be gone when it runs;
        // mutable lets Deliver change them.
        Tools::MainThreadDispatcher::executeInUpdate([inlineName]() mutable {
            Deliver(std::span<char>(inlineName.text.data(), inlineName.size));
        });
        return;
    }
    Tools::MainThreadDispatcher::executeInUpdate(
        [name = std::string(name)]() mutable { Deliver(std::span<char>(name)); });
}

}  // namespace BriskSDK::Analytics

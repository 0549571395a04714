// FireBaseAnalytics: starts the cloud client's analytics and hands each event name to it on
// the main thread, one frame after the report, with "." turned into "_".
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace cloud {
class CloudClient;
}

namespace BriskSDK::Analytics {

class FireBaseAnalytics {
public:
    explicit FireBaseAnalytics(std::shared_ptr<cloud::CloudClient> client);

    /// Collection on, and a visit ends after 30 minutes without events.
    void InitializeFirebase();

    /// Queues the delivery of `name` on the SDK's dispatcher; an empty name delivers nothing.
    static void Event(std::string_view name);

    /// What delivery makes of a name: every "." becomes "_", nothing else changes.
    static std::string DeliveredName(std::string_view name);

private:
    std::shared_ptr<cloud::CloudClient> client_;
};

}  // namespace BriskSDK::Analytics

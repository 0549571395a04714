// FireBaseMgr: starts the cloud client. Its dependency check decides whether analytics and
// remote configuration run; until it answers, analytics reports are held back.
#pragma once

#include <memory>

#include "sdk/core/Analytics/FireBaseAnalytics.h"
#include "sdk/core/RemoteConfig/FireBaseRemoteConfig.h"

namespace cloud {
class CloudClient;
}

namespace BriskSDK {

class FireBaseMgr {
public:
    /// The shared manager, made with the process's cloud client on first use.
    static FireBaseMgr& Instance();
    /// Replaces the shared manager by one on `client` (null: the process's cloud client).
    /// For tests and for an app that installs its own client before the SDK starts.
    static void Reset(std::shared_ptr<cloud::CloudClient> client = nullptr);
    /// Ends the shared manager and lets go of its client (at exit, before the cloud client and
    /// the web requests are shut down).
    static void Shutdown();

    explicit FireBaseMgr(std::shared_ptr<cloud::CloudClient> client);
    ~FireBaseMgr();
    FireBaseMgr(const FireBaseMgr&) = delete;
    FireBaseMgr& operator=(const FireBaseMgr&) = delete;

    /// Starts the dependency check; when the service is available, analytics start and the
    /// remote values are fetched, and `remoteConfigFetchCallBack` hears how that went. Does
    /// nothing once the service is known to be available.
    void Init(
        RemoteConfig::FireBaseRemoteConfig::RemoteConfigFetchCallBack remoteConfigFetchCallBack);

    Analytics::FireBaseAnalytics& FireBaseAnalytics() { return fireBaseAnalytics_; }
    RemoteConfig::FireBaseRemoteConfig& FireBaseRemoteConfig() { return fireBaseRemoteConfig_; }

    /// The dependency check has answered, whatever the answer.
    bool FirebaseInitialized() const { return firebaseInitialized_; }
    void FirebaseInitialized(bool v) { firebaseInitialized_ = v; }
    /// The answer was "available": analytics and remote configuration are running.
    bool FirebaseInitializedAvailable() const { return firebaseInitializedAvailable_; }
    void FirebaseInitializedAvailable(bool v) { firebaseInitializedAvailable_ = v; }

    cloud::CloudClient& client() { return *client_; }

private:
    static std::unique_ptr<FireBaseMgr> m_Instance;

    std::shared_ptr<cloud::CloudClient> client_;
    Analytics::FireBaseAnalytics fireBaseAnalytics_;
    RemoteConfig::FireBaseRemoteConfig fireBaseRemoteConfig_;
    bool firebaseInitialized_ = false;
    bool firebaseInitializedAvailable_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace BriskSDK

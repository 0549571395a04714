/*
 * Owns the shared manager and runs the cloud client's start sequence. Init reports the start and
 * asks for the dependency check; its callback records the answer, starts analytics and the remote
 * fetch if the service is available, and reports the status name.
 */
#include "sdk/core/FireBaseMgr.h"

#include "engine/core/Log.h"
#include "sdk/core/Analytics/Analytics.h"
#include "services/cloud/CloudClient.h"

namespace BriskSDK {

using Report = Analytics::Analytics;

std::unique_ptr<FireBaseMgr> FireBaseMgr::m_Instance;

FireBaseMgr& FireBaseMgr::Instance() {
    if (!m_Instance) {
        m_Instance = std::make_unique<FireBaseMgr>(cloud::CloudClient::Instance());
    }
    return *m_Instance;
}

void FireBaseMgr::Reset(std::shared_ptr<cloud::CloudClient> client) {
    // The old manager goes first, so its alive_ token has expired before the new one is built.
    m_Instance.reset();
    m_Instance =
        std::make_unique<FireBaseMgr>(client ? std::move(client) : cloud::CloudClient::Instance());
}

void FireBaseMgr::Shutdown() {
    m_Instance.reset();
}

FireBaseMgr::FireBaseMgr(std::shared_ptr<cloud::CloudClient> client)
    : client_(std::move(client)), fireBaseAnalytics_(client_), fireBaseRemoteConfig_(client_) {}

FireBaseMgr::~FireBaseMgr() = default;

void FireBaseMgr::Init(
    RemoteConfig::FireBaseRemoteConfig::RemoteConfigFetchCallBack remoteConfigFetchCallBack) {
    // Tests availability, not whether an answer came, so Init can be called again after a failed
    // check.
    if (firebaseInitializedAvailable_) {
        return;
    }
    engine::Log::Info("Firebase: Initialize");
    Report::Event({EventType::InitSDK, InitSDKEnum::InitFirebase});
    // The callback may outlive the manager; the weak pointer tells it so before it touches this.
    std::weak_ptr<int> alive = alive_;
    client_->CheckAndFixDependenciesAsync([this, alive,
                                           callback = std::move(remoteConfigFetchCallBack)](
                                              cloud::DependencyStatus status) mutable {
        if (!alive.lock()) {
            return;
        }
        firebaseInitialized_ = true;
        const std::string_view name = cloud::ToString(status);
        if (status != cloud::DependencyStatus::Available) {
            engine::Log::Error("Firebase: Could not resolve all Firebase dependencies: {}", name);
            firebaseInitializedAvailable_ = false;
        } else {
            engine::Log::Info("Firebase: Available");
            firebaseInitializedAvailable_ = true;
            fireBaseAnalytics_.InitializeFirebase();
            // Only this branch passes the callback on; with another status it is never called.
            fireBaseRemoteConfig_.FetchDataAsync(std::move(callback));
        }
        Report::Event({EventType::InitSDK, InitSDKEnum::InitFirebase, name});
    });
}

}  // namespace BriskSDK

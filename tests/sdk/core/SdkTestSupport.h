// SdkTestSupport: a world per test with the engine's main-thread queue drained at the start of
// each frame (as the app does), the SDK's statics reset, and a cloud client that records the
// delivered event names: a scripted fake, or a real client it forwards to.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"
#include "services/cloud/CloudClient.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace sdktest {

/// Records delivered names; everything else is scripted, or forwarded to `inner` when set.
class RecordingCloudClient : public cloud::CloudClient {
public:
    std::shared_ptr<cloud::CloudClient> inner;
    cloud::DependencyStatus answer = cloud::DependencyStatus::Available;
    std::map<std::string, std::string, std::less<>> values;
    cloud::ConfigInfo info;
    int checks = 0;
    bool collection = false;
    std::chrono::milliseconds sessionTimeout{0};
    std::vector<std::string> logged;  ///< main thread only

    void CheckAndFixDependenciesAsync(DependencyCallback cb) override {
        ++checks;
        if (inner) {
            inner->CheckAndFixDependenciesAsync(std::move(cb));
            return;
        }
        // Answered from another thread, as the real client does.
        std::thread([cb = std::move(cb), s = answer]() mutable {
            engine::MainThread::Post([cb = std::move(cb), s] { cb(s); });
        }).join();
    }
    void SetAnalyticsCollectionEnabled(bool on) override { collection = on; }
    void SetSessionTimeoutDuration(std::chrono::milliseconds t) override { sessionTimeout = t; }
    void LogEvent(std::string_view name) override { logged.emplace_back(name); }

    void FetchAsync(std::chrono::seconds expiration, FetchCallback done) override {
        if (inner) {
            inner->FetchAsync(expiration, std::move(done));
            return;
        }
        engine::MainThread::Post([done = std::move(done)] { done(cloud::TaskStatus::Completed); });
    }
    void ActivateAsync(ActivateCallback done) override {
        if (inner) {
            inner->ActivateAsync(std::move(done));
            return;
        }
        engine::MainThread::Post([done = std::move(done)] { done(true); });
    }
    std::string GetValue(std::string_view key) const override {
        if (inner) {
            return inner->GetValue(key);
        }
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    cloud::ConfigInfo Info() const override { return inner ? inner->Info() : info; }
};

/// A fresh directory per test, removed afterwards.
class ScratchDir : public lrtest::TempDir {
public:
    ScratchDir() : lrtest::TempDir("lr-sdk") {}
};

class SdkFixture : public lrtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Everything the SDK writes goes to a scratch data folder.
        engine::Application::Configure(std::filesystem::path(LR_SOURCE_DIR) / "assets",
                                       dataDir_.path());
        engine::MainThread::SetMainThread();
        engine::MainThread::Clear();
        BriskSDK::Tools::MainThreadDispatcher::Clear();
        BriskSDK::Analytics::Analytics::Reset();
        client_ = std::make_shared<RecordingCloudClient>();
        BriskSDK::FireBaseMgr::Reset(client_);
        world().AddSystem(&queue_);
        ASSERT_NE(BriskSDK::Tools::MainThreadDispatcher::Instance(), nullptr);
    }
    void TearDown() override {
        world().RemoveSystem(&queue_);
        WorldFixture::TearDown();
        engine::MainThread::Clear();
        BriskSDK::Tools::MainThreadDispatcher::Clear();
    }

    /// The dependency check has answered: reports are delivered from now on.
    static void Answered() { BriskSDK::FireBaseMgr::Instance().FirebaseInitialized(true); }

    /// Runs frames until `done()` holds; false after `limit` of real time. For waits on real
    /// sockets, where there is no simulated clock to advance.
    template <typename Pred>
    bool FramesUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    struct QueueDrain final : engine::EngineSystem {
        void BeginFrame() override { engine::MainThread::RunPending(); }
    };
    ScratchDir dataDir_;
    QueueDrain queue_;
    std::shared_ptr<RecordingCloudClient> client_;
};

}  // namespace sdktest

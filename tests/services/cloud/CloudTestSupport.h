// CloudTestSupport: a scratch folder per test, settings that point the client at a running
// development server, and a pump that runs main-thread work until a condition holds.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "engine/platform/MainThread.h"
#include "services/cloud/CloudSettings.h"
#include "tests/support/TempDir.h"
#include "tools/devserver/DevServer.h"

namespace cloudtest {

/// A fresh directory per test, removed afterwards.
class ScratchDir : public lrtest::TempDir {
public:
    ScratchDir() : lrtest::TempDir("lr-cloud") {}
};

inline cloud::CloudSettings SettingsFor(const devserver::DevServer& server,
                                        const std::filesystem::path& dir) {
    cloud::CloudSettings s;
    s.remoteConfigUrl = server.Url("/config");
    s.collectorUrl = server.Url("/collect");
    s.dataDir = dir;
    s.connectTimeout = std::chrono::milliseconds(2000);
    s.requestTimeout = std::chrono::milliseconds(5000);
    s.flushInterval = std::chrono::milliseconds(0);
    s.retryInitial = std::chrono::milliseconds(10);
    s.retryMax = std::chrono::milliseconds(50);
    return s;
}

/// Runs main-thread work until `done()` holds; false after `limit` of real time (the work
/// waits on real sockets, so there is no simulated clock to advance).
template <typename Pred>
bool PumpUntil(Pred done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        if (engine::MainThread::RunPending() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

}  // namespace cloudtest

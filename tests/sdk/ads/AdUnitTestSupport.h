// AdUnitTestSupport: an SDK world with the scriptable ad client installed and the facade up,
// and a state handler that records what it heard and on which thread.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/AdMgr.h"
#include "sdk/ads/IAd.h"
#include "sdk/core/Analytics/Analytics.h"
#include "tests/sdk/core/SdkTestSupport.h"
#include "tests/support/adnet/FakeAdClient.h"

namespace adstest {

class AdUnitFixture : public sdktest::SdkFixture {
protected:
    using AdState = BriskSDK::Ad::AdState;

    void SetUp() override {
        SdkFixture::SetUp();
        client_ = std::make_shared<adnet::FakeAdClient>();
        adnet::AdClient::SetInstance(client_);
        ASSERT_NE(BriskSDK::Ad::AdMgr::Create(world(), client_), nullptr);
    }
    void TearDown() override {
        SdkFixture::TearDown();
        adnet::AdClient::SetInstance(nullptr);
    }

    struct Heard {
        AdState state;
        BriskSDK::Ad::IAd* unit;
        bool onMainThread;
    };

    BriskSDK::Ad::AdStateHandler Recorder() {
        return [this](AdState state, BriskSDK::Ad::IAd* unit) {
            heard_.push_back({state, unit, std::this_thread::get_id() == mainThread_});
        };
    }
    std::vector<AdState> States() const {
        std::vector<AdState> out;
        for (const Heard& h : heard_) {
            out.push_back(h.state);
        }
        return out;
    }
    int HeardCount(AdState state) const {
        std::vector<AdState> states = States();
        return static_cast<int>(std::count(states.begin(), states.end(), state));
    }

    /// Event names reported so far (held back: the dependency check never answers here).
    const std::vector<std::string>& Reports() const {
        return BriskSDK::Analytics::Analytics::EventList();
    }
    bool Reported(const std::string& name) const {
        return std::find(Reports().begin(), Reports().end(), name) != Reports().end();
    }

    std::shared_ptr<adnet::FakeAdClient> client_;
    std::vector<Heard> heard_;
    std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace adstest

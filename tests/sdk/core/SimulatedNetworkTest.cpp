// The whole SDK against the simulated network the game ships with (StreamingAssets/
// adnetwork.json) and the game's own configuration: a banner on request, an interstitial whose
// continuation lets the game go on, and a rewarded video whose reward arrives once. With
// LR_SDK_SHOTS set to a folder (and a GL context), each is drawn offscreen and kept there.
#include <gtest/gtest.h>

#include <thread>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/core/Config/SDKConfigImp.h"
#include "sdk/core/SDKImp.h"
#include "sdk/core/SDKMgr.h"
#include "services/adnet/AdOverlay.h"
#include "services/adnet/SimulatedAdClient.h"
#include "tests/sdk/ads/ManagerTestSupport.h"

namespace BriskSDK {
namespace {

class SimulatedNetworkTest : public adstest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // The shipped network in place of the scripted one.
        engine::Object::DestroyImmediate(Ad::AdMgr::Instance()->gameObject());
        simulated_ = adnet::SimulatedAdClient::FromFile(engine::Application::streamingAssetsPath() +
                                                        "/adnetwork.json");
        adnet::AdClient::SetInstance(simulated_);
        ASSERT_NE(Ad::AdMgr::Create(world(), simulated_), nullptr);
    }
    /// Draws one frame and keeps it as a picture.
    void Shot(engine::Renderer* renderer, const char* name) {
        const char* dir = std::getenv("LR_SDK_SHOTS");
        if (renderer != nullptr && dir != nullptr) {
            renderer->RequestFrame();
            Frames(1);
            std::filesystem::create_directories(dir);
            renderer->Screenshot(std::string(dir) + "/" + name + ".png");
        }
    }
    adnet::AdOverlay& Overlay() { return simulated_->Overlay(); }

    std::shared_ptr<adnet::SimulatedAdClient> simulated_;
};

engine::Window* SharedWindow() {
    static engine::Window* window = [] {
        std::string error;
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        return engine::Window::Create(o, error).release();
    }();
    return window;
}

TEST_F(SimulatedNetworkTest, ABannerAnInterstitialAndARewardedVideoWithTheGamesConfiguration) {
    std::unique_ptr<engine::Renderer> renderer;
    if (std::getenv("LR_SDK_SHOTS") != nullptr && SharedWindow() != nullptr) {
        renderer = engine::InstallRenderer(world(), {nullptr, 1280, 720});
        renderer->RenderOnDemand(true);  // only the frames kept as pictures are drawn
    }
    SDKMgr* sdk = SDKMgr::Instance();
    sdk->InitSDK(std::make_unique<SDKImp>(), std::make_shared<SDKConfigImp>());
    // The consent answer is read by the web requests' worker: frames run until it has come
    // back (on a loaded machine that takes more frames of the simulated clock), then the
    // staggered first requests have their 3 s.
    for (int i = 0; i < 200000 && !Ad::AdMgr::Instance()->IsLoadAds(); ++i) {
        world().RunFrames(1);
        std::this_thread::yield();
    }
    world().RunSeconds(3);
    ASSERT_TRUE(Ad::AdMgr::Instance()->IsLoadAds());

    sdk->ShowBanner("Garage");
    world().RunSeconds(4);
    EXPECT_EQ(Overlay().VisibleBanners(1280, 720).size(), 1u);
    Shot(renderer.get(), "simulated-banner");

    int continued = 0;
    sdk->ShowInterstitial(
        "", [&] { ++continued; }, true);
    world().RunSeconds(4);
    EXPECT_EQ(continued, 1);
    ASSERT_TRUE(Overlay().IsShowingFullScreen());
    EXPECT_EQ(Overlay().Current()->format, adnet::AdFormat::Interstitial);
    Shot(renderer.get(), "simulated-interstitial");
    Overlay().PressClose();
    world().RunSeconds(1);

    int rewarded = 0;
    sdk->ShowReward([&] { ++rewarded; }, "", nullptr, "Network Error");
    world().RunSeconds(4);
    ASSERT_TRUE(Overlay().IsShowingFullScreen());
    EXPECT_EQ(Overlay().Current()->format, adnet::AdFormat::Rewarded);
    Shot(renderer.get(), "simulated-reward");
    world().RunSeconds(Overlay().settings().rewardCountdownSeconds + 1);
    Overlay().PressClose();
    world().RunSeconds(1);
    EXPECT_EQ(rewarded, 1);
    renderer.reset();
}

}  // namespace
}  // namespace BriskSDK

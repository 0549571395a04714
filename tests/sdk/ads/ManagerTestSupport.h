// ManagerTestSupport: an SDK world for the slot managers, the facade and the start-up — the
// scriptable network, UI on a 1280 x 720 screen, the SDK's and the panels' types, clean
// preferences and consent state — with each slot's network identifiers named so that the fake
// can script them one by one (B1..B3, C1..C3 for the second banner, I1..I3, R1..R3).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Objects.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Intents.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "sdk/ads/RegisterSdkAdsTypes.h"
#include "sdk/core/Config/ConsentSettings.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/RegisterSdkCoreTypes.h"
#include "sdk/core/SdkGDPRConsentDialog.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "tests/sdk/ads/AdUnitTestSupport.h"

namespace adstest {

class ManagerFixture : public AdUnitFixture {
protected:
    void SetUp() override {
        AdUnitFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        BriskSDK::RegisterSdkCoreTypes();
        BriskSDK::RegisterSdkAdsTypes();
        engine::InputOptions io;
        io.keyBindings = false;
        input_ = engine::InstallInput(world(), io);
        ui_ = engine::InstallUi(world());
        engine::Intents::SetOpener(opener_);
        engine::PlayerPrefs::DeleteAll();
        BriskSDK::SelfAds::SelfAdsMgr::SeedDraws(20240611u);
        SdkGDPRConsentDialog::ResetCheck();
        ConsentAnswer(R"({"is_request_in_eea_or_unknown":false})");
        BriskSDK::Config::SDKConfig::Reset();
        NameUnits();
    }
    void TearDown() override {
        AdUnitFixture::TearDown();  // the world first, its systems after it
        ui_.reset();
        input_.reset();
        engine::Intents::SetOpener(nullptr);
        BriskSDK::SelfAds::SelfAdsMgr::SeedDraws(std::nullopt);
        BriskSDK::Config::SDKConfig::Reset();
        BriskSDK::Config::ConsentSettings::Install(std::nullopt);
        SdkGDPRConsentDialog::ResetCheck();
        engine::PlayerPrefs::DeleteAll();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    /// Every slot of the shared configuration gets three scriptable network units.
    static void NameUnits() {
        auto& c = BriskSDK::Config::SDKConfig::Instance();
        c.r_BannerID1("B1");
        c.r_BannerID2("B2");
        c.r_BannerID3("B3");
        c.r_BannerID2_1("C1");
        c.r_BannerID2_2("C2");
        c.r_BannerID2_3("C3");
        c.r_InterstitialAdID1("I1");
        c.r_InterstitialAdID2("I2");
        c.r_InterstitialAdID3("I3");
        c.r_RewardedAdID1("R1");
        c.r_RewardedAdID2("R2");
        c.r_RewardedAdID3("R3");
    }

    /// The consent endpoint answers `text` (a file of the scratch folder).
    void ConsentAnswer(const std::string& text) {
        const std::filesystem::path file = dataDir_.path() / "consent-answer.json";
        std::ofstream(file, std::ios::binary) << text;
        BriskSDK::Config::ConsentSettings settings;
        settings.queryUrl = "file://" + file.string();
        settings.networkPrivacyUrl = "https://lrnet.example/privacy";
        settings.enginePrivacyUrl = "https://lanerunner.io/engine/privacy";
        BriskSDK::Config::ConsentSettings::Install(settings);
    }

    /// The consent dialog on screen, or null.
    static SdkGDPRConsentDialog* Dialog() {
        return engine::FindObjectOfType<SdkGDPRConsentDialog>();
    }

    std::size_t VisibleBanners() { return client_->Overlay().VisibleBanners(1280, 720).size(); }

    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::shared_ptr<engine::RecordingUrlOpener> opener_ =
        std::make_shared<engine::RecordingUrlOpener>();
};

}  // namespace adstest

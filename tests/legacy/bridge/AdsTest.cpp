// The bridge: Ads starts the SDK once, the interstitial's action always runs exactly once (the
// run must reach the over screen whatever the network does), the rewarded video pays
// GameInterface 5000, the platform calls open the store pages through the SDK, and the legacy
// identifiers keep the signature out of every log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "legacy/bridge/Ads.h"
#include "legacy/bridge/AdsIds.h"
#include "legacy/bridge/BridgeTypes.h"
#include "legacy/bridge/GameInterface.h"
#include "legacy/bridge/LegacySettings.h"
#include "legacy/bridge/PlatformCall.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/core/SDKImp.h"
#include "sdk/core/SDKMgr.h"
#include "tests/sdk/ads/ManagerTestSupport.h"

namespace {

using adnet::UnitScript;

// Each test calls the bridge's static entry points, runs world time on the fixture, and then reads
// the effect from the log, the opener, the client's overlay or the coin total. SetUp puts the
// process-wide state back to "not started" and installs a receiver that adds paid coins to coins_,
// so the tests do not depend on their order. Where a network script matters, it is set on client_
// before an Ads object is placed, because placing one sends the first requests.
class RecordingReceiver final : public GameInterface {
public:
    // Only a reference is kept, so the total must outlive the receiver. The fixture owns both
    // ends: TearDown releases the receiver while coins_ still exists.
    explicit RecordingReceiver(int& total) : total_(total) {}
    void AddCoins(int coins) override { total_ += coins; }

private:
    int& total_;
};

class AdsTest : public adstest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        RegisterBridgeTypes();
        // bFirst is static and keeps its value from one test to the next. Without this line only
        // the first test in the process would see a first start.
        Ads::bFirst = true;
        GameInterface::SetInterface(std::make_unique<RecordingReceiver>(coins_));
    }
    void TearDown() override {
        // The receiver goes first because it refers to this fixture's coins_. Left installed, it
        // would hold a dangling reference once the fixture is destroyed.
        GameInterface::SetInterface(nullptr);
        ManagerFixture::TearDown();
    }
    /// An "Ads" object as a scene carries it, started.
    void PlaceAds() {
        engine::GameObject::Create("Ads")->AddComponent<Ads>();
        Frames(1);
    }
    int coins_ = 0;
};

TEST_F(AdsTest, AdsStartsTheSdkOnceWithTheGamesConfiguration) {
    PlaceAds();
    BriskSDK::SDKMgr* sdk = BriskSDK::SDKMgr::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(sdk->IsInitedSDK());
    // The cast gives null for any other implementation, so this proves which concrete type the
    // manager was started with, not merely that it holds one.
    EXPECT_NE(dynamic_cast<SDKImp*>(sdk->sdk()), nullptr);
    ASSERT_NE(sdk->adMgr(), nullptr);
    EXPECT_NE(sdk->adMgr()->InterstitialManager(), nullptr);
    // Compared while a single Ads exists, so the search by type can have only one result.
    EXPECT_EQ(Ads::ads.get(), engine::FindObjectOfType<Ads>());
    PlaceAds();  // the next scene's Ads
    const auto entries = log_.Entries();
    // Entries are counted by exact text because a mere "contains" check would still pass if the
    // second Ads had started the SDK again.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const engine::LogEntry& e) { return e.text == "InitSDK"; }),
              1)
        << "one start per process";
}

// One network behaviour per row; the script becomes the default for all units, not for one
// identifier.
struct InterstitialCase {
    const char* name;
    UnitScript script;
    bool placed;  ///< an Ads object started the SDK (else the call starts it)
};

TEST_F(AdsTest, TheInterstitialsActionRunsOnceWhateverTheNetworkDoes) {
    const InterstitialCase cases[] = {
        {"an ad that loads", UnitScript::FillAfter(1), true},
        {"every load fails", UnitScript::FailAfter(1, 3, "No fill"), true},
        {"the network never answers", UnitScript::NeverAnswer(), true},
        {"no Ads in the scene", UnitScript::FailAfter(1, 2, "Network error"), false},
    };
    for (const InterstitialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This comes before PlaceAds so that the first requests already follow the row's script.
        client_->ScriptDefault(c.script);
        if (c.placed) {
            PlaceAds();
            world().RunSeconds(4);  // the first requests go out
        }
        // A counter, not a flag, so that an action run by both a time-out and a later ad event
        // shows up as 2. The callback holds a reference to it, and it stays in scope until after
        // this row's TearDown.
        int ran = 0;
        Ads::showAdMobInterstitial([&ran] { ++ran; });
        world().RunSeconds(12);  // beyond the loading overlay's own time-out
        // Checked before any close is pressed: the action may not depend on the player dismissing
        // an ad.
        EXPECT_EQ(ran, 1);
        // In rows without a fill there is nothing to close, hence the condition.
        if (client_->Overlay().IsShowingFullScreen()) {
            client_->Overlay().PressClose();
        }
        // Each row gets a new world, a new client and bFirst set to true again. The SetUp after
        // the last row leaves a live fixture for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(AdsTest, TheInterstitialActionRunsAtOnceWithoutAWorld) {
    // With no world no frame can ever run, so deferring the action would lose it. The check
    // therefore follows the call directly, with no time run in between.
    world_.reset();
    int ran = 0;
    Ads::showAdMobInterstitial([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    // The inherited TearDown still runs after this body, so a world is put back for it.
    world_ = std::make_unique<engine::World>();
}

TEST_F(AdsTest, AWatchedRewardedVideoPaysTheGameInterface5000) {
    client_->ScriptDefault(UnitScript::FillAfter(1));
    PlaceAds();
    world().RunSeconds(4);
    // The call takes no callback. The payment travels through GameInterface to the
    // RecordingReceiver and ends up in coins_.
    Ads::ShowReward();
    Frames(3);
    ASSERT_TRUE(client_->Overlay().IsShowingFullScreen());
    world().RunSeconds(5.5);  // the count-down earns the reward
    client_->Overlay().PressClose();
    Frames(4);
    // Equality also rules out a double payment: one from the count-down and one from the close
    // would give 10000.
    EXPECT_EQ(coins_, 5000);
}

TEST_F(AdsTest, PlatformCallsOpenStorePagesThroughTheSdk) {
    PlatformCall::OpenDownload("com.lanerunnerstudio.kitecourier");
    PlatformCall::rateGame();
    PlatformCall::ShowLeaderboardsRequested(10, 1);  // no effect
    const std::vector<engine::ViewIntent> opened = opener_->Opened();
    // Three calls but two intents, since the leaderboard request opens nothing. The assertion also
    // guards the two index accesses below, which follow call order.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].url.find("com.lanerunnerstudio.kitecourier"), std::string::npos);
    // rateGame takes no argument, so its page must come from the configured package name.
    EXPECT_NE(opened[1].url.find(BriskSDK::Config::SDKConfig::Instance().PackageName()),
              std::string::npos);
    EXPECT_TRUE(log_.Contains("Download: com.lanerunnerstudio.kitecourier"));
}

TEST_F(AdsTest, TheSignatureComesFromTheEnvironmentAndIsNeverShown) {
    // Forty hexadecimal digits are accepted as a signature; the text used at the end of this test
    // is not, and reads as empty.
    const std::string secret = "0123456789abcdef0123456789abcdef01234567";
    LegacySettings settings;
    settings.signatureVariable = "LR_TEST_LEGACY_SIGNATURE";
    LegacySettings::Install(settings);
    ::setenv("LR_TEST_LEGACY_SIGNATURE", secret.c_str(), 1);
    // Reset comes after the variable is set, so that the getter reads the environment anew and not
    // an earlier result.
    AdsIds::Reset();
    EXPECT_EQ(AdsIds::chartboostAppSign(), secret);

    // The first two texts hold the real value, bare and between tags. The last two hold other
    // values, inside JSON with an escaped slash and with escaped angle brackets, so hiding them
    // must go by the tag and cannot rely on comparing with the known signature. Raw literals keep
    // those backslashes as characters.
    const std::string texts[] = {
        "sign " + secret,
        "<chartboostappsign>" + secret + "</chartboostappsign>",
        R"({"data":"<chartboostappsign>ffffffffffffffffffffffffffffffffffffffff<\/chartboostappsign>"})",
        R"({"data":"\u003cchartboostappsign\u003eother-form\u003c/chartboostappsign\u003e"})",
    };
    for (const std::string& text : texts) {
        const std::string shown = AdsIds::Redact(text);
        EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
        EXPECT_EQ(shown.find("ffffffffff"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("other-form"), std::string::npos) << shown;
        // The three searches above pass trivially for a text that never held the value in
        // question; this one proves that something was replaced in each text.
        EXPECT_NE(shown.find(AdsIds::kRedacted), std::string::npos) << shown;
    }

    ::setenv("LR_TEST_LEGACY_SIGNATURE", "not-a-signature", 1);
    AdsIds::Reset();
    EXPECT_EQ(AdsIds::chartboostAppSign(), "");
    EXPECT_FALSE(log_.Contains("not-a-signature"));
    ::unsetenv("LR_TEST_LEGACY_SIGNATURE");
    // Settings and cached identifiers are process-wide. Both are cleared so that later tests do
    // not see this test's variable name or result.
    LegacySettings::Install(std::nullopt);
    AdsIds::Reset();
}

}  // namespace

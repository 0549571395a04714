/*
 * Checks the two sources of settings: identifiers computed in code, and flags read from JSON. The
 * first test flips the test switch on a local SDKConfigImp and then looks at the shared instance.
 * The second feeds text to AppConfig::Parse and finishes with the packaged file.
 */
#include "sdk/core/Config/SDKConfig.h"

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "sdk/core/Config/AppConfig.h"
#include "sdk/core/Config/SDKConfigImp.h"

namespace BriskSDK::Config {
namespace {

TEST(ConfigTest, ComputedIdentifiersFollowTheSwitchAndTheGamesOverrides) {
    SDKConfigImp config;
    // Release: the game's own units; its unset banner override hides the base's test banner.
    EXPECT_EQ(config.BannerID1(), "");
    EXPECT_EQ(config.InterstitialAdID1(), "ca-app-pub-4817203956183742/3095718246");
    EXPECT_EQ(config.InterstitialAdID2(), "");
    EXPECT_EQ(config.SelfAds_RewardedAdID(), "SelfAd_Reward");
    EXPECT_EQ(config.PackageName(), "io.lanerunner.game");
    EXPECT_FALSE(config.IsLoadReward_AtStartGame());
    EXPECT_TRUE(config.IsLoadInterstitial_AtStartGame());

    config.IsTest(true);
    EXPECT_EQ(config.BannerID1(), SDKConfig::kTestBannerId);
    EXPECT_EQ(config.BannerID2_3(), SDKConfig::kTestBannerId);
    EXPECT_EQ(config.RewardedAdID3(), SDKConfig::kTestRewardedId);
    EXPECT_EQ(config.PackageName(), "io.lanerunner.game.test");

    // The shared instance is a different object from the local config above, so the switch set
    // there must not show here.
    SDKConfig::Reset();
    EXPECT_NE(dynamic_cast<SDKConfigImp*>(&SDKConfig::Instance()), nullptr);
    EXPECT_FALSE(SDKConfig::Instance().IsTest());
}

class AppConfigTest : public sdktest::SdkFixture {};

TEST_F(AppConfigTest, ReadsTwoFlagsAndRefusesAnythingElse) {
    const auto both = AppConfig::Parse(R"({"IsTestAd": true, "LogEnable": true})");
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->IsTestAd());
    EXPECT_TRUE(both->LogEnable());
    // A value of the wrong type and an absent key both read as false, and the parse still
    // succeeds. Only text that is not a JSON object, such as the array below, gives no result.
    const auto missing = AppConfig::Parse(R"({"IsTestAd": "yes"})");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->IsTestAd());
    EXPECT_FALSE(missing->LogEnable());
    for (const char* bad : {"", "not json", "[true]"}) {
        EXPECT_FALSE(AppConfig::Parse(bad)) << bad;
    }
    // The shipped file, through the same jar URL the phone uses.
    const auto shipped = AppConfig::Read();
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->LogEnable());
}

}  // namespace
}  // namespace BriskSDK::Config

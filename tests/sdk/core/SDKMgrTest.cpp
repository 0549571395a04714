// The SDK's entry: the start-up once per process and its reports in order, the packaged
// configuration present, missing or broken, the remote configuration arriving later (and
// values of the wrong type), the ad calls without a facade, the privacy entry, and a frame loop
// that keeps running while the network stalls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/core/Config/SDKConfigImp.h"
#include "sdk/core/SDKImp.h"
#include "sdk/core/SDKMgr.h"
#include "services/cloud/HttpCloudClient.h"
#include "tests/sdk/ads/ManagerTestSupport.h"
#include "tools/devserver/DevServer.h"

namespace BriskSDK {
namespace {

using Strings = std::vector<std::string>;
using engine::PlayerPrefs;

// A catalogue of version 5 with one game. Both values are looked for after the remote update: the
// version ends the event name SelfAds_UpdateRemoteSelfAdsXMLData_5, and the game's name is read
// back from the parsed list.
const char* const kRemoteCatalogue =
    "<GamesConfig><Version>5</Version><Games><G><Name>Remote Racer</Name>"
    "<Pacakge>com.example.remoteracer</Pacakge><Icon>DefaultIcon</Icon>"
    "<Image>DefaultImage1</Image><Weight>10</Weight></G></Games></GamesConfig>";

// Whatever should influence the start-up (preferences, packaged file, cloud values, consent
// settings) has to be in place before Start() runs. What the start-up reports can be read only
// after some frames have run.
class SDKMgrTest : public adstest::ManagerFixture {
protected:
    // The log switch is static and a packaged configuration can turn it off, so it is turned on
    // again here. Otherwise the ReleaseLogOff case could silence the log for the tests that
    // follow.
    void TearDown() override {
        ManagerFixture::TearDown();
        engine::Log::Enabled(true);
    }
    // The qualified name is needed because client_ alone means the ad client in this class, as in
    // the stalled network test. The recording cloud client is the member of the same name further
    // down, in SdkFixture.
    sdktest::RecordingCloudClient& Cloud() { return *sdktest::SdkFixture::client_; }

    // Passes new implementation objects on every call, but an SDK that has already started ignores
    // them. It returns before any frame has run, so the queued answers are still outstanding.
    SDKMgr& Start() {
        SDKMgr* sdk = SDKMgr::Instance();
        sdk->InitSDK(std::make_unique<SDKImp>(), std::make_shared<SDKConfigImp>());
        return *sdk;
    }
    /// The names delivered so far that begin with `prefix`.
    Strings Delivered(const std::string& prefix) {
        // Matches by prefix and keeps the delivery order. Asking for "InitSDK_InitAppConfig"
        // therefore also returns "InitSDK_InitAppConfig_Success", which is why tests compare whole
        // lists or look at the first entry.
        Strings out;
        for (const std::string& name : Cloud().logged) {
            if (name.starts_with(prefix)) {
                out.push_back(name);
            }
        }
        return out;
    }
    /// Streaming assets of their own, holding only `appConfig` (none: no file at all).
    void PackagedConfig(std::optional<std::string> appConfig) {
        const std::filesystem::path assets = dataDir_.path() / "assets";
        std::filesystem::create_directories(assets / "StreamingAssets");
        if (appConfig) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the start-up can read it. An empty string still creates a file, of
            // zero length.
            std::ofstream(assets / "StreamingAssets" / "appConfig.json") << *appConfig;
        }
        // Only the assets root moves; the data folder stays the one the fixture set up.
        engine::Application::Configure(assets, dataDir_.path());
    }
};

TEST_F(SDKMgrTest, TheFirstStartReportsEveryStepInOrderAndASecondInitSDKDoesNothing) {
    SDKMgr& sdk = Start();
    // The answer to the dependency check comes through the main-thread queue, which is drained at
    // the start of a frame. Reports are delivered only after that answer, so none of them can be
    // checked without running frames.
    Frames(3);
    const Strings expected = {"InitSDK",
                              "InitSDK_InitSDKFirst",
                              "InitSDK_InitAppConfig",
                              "InitSDK_InitAppConfig_Success",
                              "InitSDK_InitSelfAds",
                              "InitSDK_InitSelfAds_Success",
                              "InitSDK_InitFirebase",
                              "InitSDK_InitADMgr",
                              "InitSDK_InitFirebase_Available"};
    Strings got = Delivered("InitSDK");
    // Only the first nine reports are compared, so later ones with the same prefix do no harm.
    // Taking the smaller size keeps resize from padding a short list with empty names, which would
    // blur the failure message.
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);
    // The default of -1 tells a flag that was never written from the stored 0 that marks the first
    // start as done.
    EXPECT_EQ(PlayerPrefs::GetInt(SDKMgr::InitSDKFirst, -1), 0);
    EXPECT_TRUE(sdk.IsInitedSDK());
    EXPECT_NE(sdk.selfAdsMgr(), nullptr);
    EXPECT_EQ(sdk.adMgr(), Ad::AdMgr::Instance());
    EXPECT_NE(sdk.adMgr()->BannerManager(), nullptr);
    EXPECT_TRUE(log_.Contains("BriskSDK: 正在使用测试广告"));  // the packaged file: test ads

    // Once the start-up has settled, a second call reports and starts nothing.
    ASSERT_TRUE(FramesUntil([&] { return sdk.adMgr()->IsLoadAds(); }));
    Frames(3);
    // The count is taken only after the ads have begun to load and three more frames have passed.
    // A late report from the first start would otherwise be blamed on the second call.
    const std::size_t reported = Cloud().logged.size();
    log_.Clear();
    sdk.InitSDK(std::make_unique<SDKImp>(), std::make_shared<SDKConfigImp>());
    Frames(3);
    EXPECT_EQ(Cloud().logged.size(), reported);
    EXPECT_TRUE(log_.Entries().empty());
    // The counter covers both calls, so 1 means the second InitSDK did not ask for the dependency
    // check again.
    EXPECT_EQ(Cloud().checks, 1);
}

TEST_F(SDKMgrTest, ALaterStartOnTheDeviceOmitsTheFirstStartReport) {
    PlayerPrefs::SetInt(SDKMgr::InitSDKFirst, 0);  // written by an earlier start; never read
    Start();
    Frames(3);
    const Strings got = Delivered("InitSDK_InitSDKFirst");
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(Delivered("InitSDK_InitAppConfig").front(), "InitSDK_InitAppConfig");
}

// No value in file means that no file is written, while an empty string means an empty file. The
// read flag says whether the start-up reports success, which does not require the values inside to
// be usable.
struct AppConfigCase {
    const char* name;
    std::optional<std::string> file;
    bool read;
};

class AppConfigTest : public SDKMgrTest, public ::testing::WithParamInterface<AppConfigCase> {};

TEST_P(AppConfigTest, AMissingOrBrokenAppConfigStillStartsTheSdkWithTheReleaseIdentifiers) {
    const AppConfigCase& c = GetParam();
    PackagedConfig(c.file);
    Start();
    engine::Log::Enabled(true);  // a file that turned the log off would hide the checks
    Frames(3);
    const Strings appConfig = Delivered("InitSDK_InitAppConfig");
    if (c.read) {
        EXPECT_EQ(appConfig, (Strings{"InitSDK_InitAppConfig", "InitSDK_InitAppConfig_Success"}));
    } else {
        // Delivered cut to 39 characters.
        const std::string failed = "InitSDK_InitAppConfig_Failed_ConfigFileIsNull";
        // The full name has 45 characters. The first 39 end after "ConfigFile", so the expected
        // event is "InitSDK_InitAppConfig_Failed_ConfigFile".
        EXPECT_EQ(appConfig, (Strings{"InitSDK_InitAppConfig", failed.substr(0, 39)}));
        EXPECT_TRUE(log_.Contains("BriskSDK: AppConfig is null"));
    }
    // This holds for the readable files too: the string "yes" in WrongTypes does not count as
    // true, so test mode stays off.
    EXPECT_FALSE(Config::SDKConfig::Instance().IsTest());
    EXPECT_EQ(Config::SDKConfig::Instance().PackageName(), "io.lanerunner.game");
    // The rest of the start-up went on.
    EXPECT_FALSE(Delivered("InitSDK_InitADMgr").empty());
    EXPECT_FALSE(Delivered("InitSDK_InitSelfAds_Success").empty());
}

// NotAnObject is valid JSON but counts as unreadable because its top level is an array. WrongTypes
// is an object and counts as read, although neither value is a boolean. The case names become part
// of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, AppConfigTest,
    ::testing::Values(
        AppConfigCase{"Missing", std::nullopt, false},
        AppConfigCase{"Empty", std::string(""), false},
        AppConfigCase{"NotJson", std::string("IsTestAd = true"), false},
        AppConfigCase{"NotAnObject", std::string("[true, true]"), false},
        AppConfigCase{"ReleaseLogOff", std::string(R"({"IsTestAd": false, "LogEnable": false})"),
                      true},
        AppConfigCase{"WrongTypes", std::string(R"({"IsTestAd": "yes", "LogEnable": 1})"), true}),
    [](const ::testing::TestParamInfo<AppConfigCase>& p) { return p.param.name; });

TEST_F(SDKMgrTest, TheRemoteConfigurationArrivesAFrameAfterTheFetchAndMayReplaceTheCatalogue) {
    Cloud().values = {{"Key", "from remote"}, {"SelfGamesConfig", kRemoteCatalogue}};
    // The scripted fetch completes whatever the outcome, so this status is what tells a successful
    // fetch from a failed one.
    Cloud().info.lastFetchStatus = cloud::LastFetchStatus::Success;
    SDKMgr& sdk = Start();
    // No frame has run yet, so the fetch cannot have been answered and the remote list must still
    // be empty.
    ASSERT_TRUE(sdk.selfAdsMgr()->RemoteSelfAdsList().empty());
    Frames(4);
    EXPECT_TRUE(log_.Contains("FetchRemoteConfig Key: from remote"));
    EXPECT_TRUE(log_.Contains("Firebase: RemoteSelfGamesConfig:<GamesConfig>"));
    ASSERT_EQ(sdk.selfAdsMgr()->RemoteSelfAdsList().size(), 1u);
    EXPECT_EQ(sdk.selfAdsMgr()->RemoteSelfAdsList()[0]->Name, "Remote Racer");
    Frames(1);
    EXPECT_FALSE(Delivered("SelfAds_UpdateRemoteSelfAdsXMLData_5").empty());
    EXPECT_FALSE(Delivered("Firebase_GetValue_SelfGamesConfig").empty());
}

TEST_F(SDKMgrTest, AFailedFetchNeitherTellsTheGameNorTouchesTheCatalogue) {
    Cloud().values = {{"Key", "from remote"}, {"SelfGamesConfig", kRemoteCatalogue}};
    // The values are the same as in the successful case and only the status differs. An untouched
    // catalogue therefore shows that the status is respected, not that there was nothing to read.
    Cloud().info.lastFetchStatus = cloud::LastFetchStatus::Failure;
    SDKMgr& sdk = Start();
    Frames(6);
    // Completion is logged for a failed fetch as well, which proves that the test waited long
    // enough for the two checks below to mean something.
    EXPECT_TRUE(log_.Contains("Firebase: FetchComplete"));
    EXPECT_FALSE(log_.Contains("FetchRemoteConfig Key:"));
    EXPECT_TRUE(sdk.selfAdsMgr()->RemoteSelfAdsList().empty());
}

TEST_F(SDKMgrTest, RemoteValuesOfTheWrongTypeAreIgnoredWithALogLine) {
    devserver::DevServer server;
    ASSERT_GT(server.Start(), 0);
    // Both keys are present, one as a number and one as an object, which gives the count of 2 in
    // the expected log line.
    server.SetRemoteConfig(R"({"SelfGamesConfig": 42, "Key": {"nested": true}})");
    cloud::CloudSettings settings;
    settings.remoteConfigUrl = server.Url("/config");
    settings.dataDir = dataDir_.path() / "cloud";
    // From here the recording client forwards the check, the fetch and the reads to a real HTTP
    // client, while event names are still recorded locally. The fixture holds this client and
    // outlives the local server, hence the explicit reset at the end.
    Cloud().inner = std::make_shared<cloud::HttpCloudClient>(settings);
    SDKMgr& sdk = Start();
    ASSERT_TRUE(FramesUntil([&] { return log_.Contains("FetchRemoteConfig Key:"); }));
    Frames(1);
    EXPECT_TRUE(log_.Contains("Cloud: 2 remote values are not strings and were left out"));
    EXPECT_TRUE(log_.Contains("Firebase: RemoteSelfGamesConfig:"));
    EXPECT_TRUE(sdk.selfAdsMgr()->RemoteSelfAdsList().empty());
    Cloud().inner.reset();  // its threads end before the server does
}

TEST_F(SDKMgrTest, WithoutAnAdFacadeBannersDoNothingTheGameGoesOnAndRewardsAreGranted) {
    // The facade must be gone before Start(), and DestroyImmediate removes it at once instead of
    // leaving it for a later frame.
    engine::Object::DestroyImmediate(Ad::AdMgr::Instance()->gameObject());
    SDKMgr& sdk = Start();
    EXPECT_TRUE(log_.Contains("there is no ad facade"));
    int continued = 0;
    int rewarded = 0;
    sdk.ShowBanner("Garage");
    sdk.HideBanner();
    sdk.ShowBanner_2("Garage");
    sdk.ShowInterstitial(
        "", [&] { ++continued; }, true);
    sdk.ShowReward([&] { ++rewarded; }, "", nullptr, "Network Error");
    // Both counts are checked before any frame runs, so the callbacks must have been called inside
    // ShowInterstitial and ShowReward, and exactly once each.
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(rewarded, 1);
    Frames(2);
    EXPECT_EQ(VisibleBanners(), 0u);
}

TEST_F(SDKMgrTest, ThePrivacyEntryOpensThePageOutsideTheEEAAndTheDialogInsideIt) {
    SDKMgr& sdk = Start();
    ASSERT_TRUE(FramesUntil([] { return Ad::AdMgr::Instance()->IsLoadAds(); }));
    SDKMgr::ShowPrivacy();
    ASSERT_EQ(opener_->Opened().size(), 1u);
    EXPECT_EQ(opener_->Opened()[0].url, "https://lanerunner.io/privacy");
    EXPECT_EQ(Dialog(), nullptr);

    // Only this flag changes between the two calls, so the same entry has to choose between page
    // and dialog each time it is called.
    Ad::AdMgr::Instance()->IsEU(true);
    SDKMgr::ShowPrivacy();
    Frames(1);
    SdkGDPRConsentDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // A refusal takes two steps: the toggle goes off, then the dialog is closed. It has to show up
    // in the log, as a stored 0, and on every banner unit that already exists.
    dialog->slidingToggle()->isOn(false);
    dialog->btnClose()->Press();
    Frames(1);
    EXPECT_TRUE(log_.Contains("GDPRAccpet Result: False"));
    EXPECT_EQ(PlayerPrefs::GetInt(Ad::AdMgr::EU_AcceptPersonalizedAds, -1), 0);
    for (const auto& unit : sdk.adMgr()->BannerManager()->AdList()) {
        EXPECT_TRUE(unit->IsNpa());
    }
    // Still the one page from the first call: opening the dialog did not open the page as well.
    EXPECT_EQ(opener_->Opened().size(), 1u);
}

TEST_F(SDKMgrTest, TheFrameLoopKeepsRunningWhileTheNetworkStalls) {
    devserver::DevServer server;
    ASSERT_GT(server.Start(), 0);
    server.SetFault(devserver::DevServer::kConsentRoute, {.delay = std::chrono::seconds(2)});
    // Starts from the current settings so that only the query address changes, and installs them
    // before Start() so that the first query already goes to the stalled route.
    Config::ConsentSettings settings = Config::ConsentSettings::Current();
    settings.queryUrl = server.Url("/consent");
    Config::ConsentSettings::Install(settings);
    client_->InitializeAfter(std::nullopt);  // the ad network never answers either
    Start();
    // Sixty frames go by while the consent endpoint holds its answer back for two seconds: had
    // any of them waited on it, the answer would be in by now.
    Frames(60);
    EXPECT_FALSE(SdkGDPRConsentDialog::CachedGDPRApplicable().has_value());
    ASSERT_TRUE(FramesUntil([] { return SdkGDPRConsentDialog::CachedGDPRApplicable().has_value(); },
                            std::chrono::seconds(5)));
    // An empty optional does not equal false, so this checks both that an answer arrived and that
    // it was negative.
    EXPECT_EQ(SdkGDPRConsentDialog::CachedGDPRApplicable(), false);  // the server: outside
    // One request in total: the frames that passed during the stall did not ask again.
    EXPECT_EQ(server.RequestCount(devserver::DevServer::kConsentRoute), 1u);
    // The client's silence ends in its time-out; the first ads are asked for all the same.
    world().RunSeconds(31);
    EXPECT_TRUE(Ad::AdMgr::Instance()->IsLoadAds());
    EXPECT_TRUE(log_.Contains("AD: Initialize Time Out"));
}

}  // namespace
}  // namespace BriskSDK

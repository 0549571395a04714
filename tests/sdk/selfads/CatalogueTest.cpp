// The catalogue: the packaged list and its sprites, the weight line across the packaged and the
// remote list, weighted draws, and the rule by which a remote catalogue replaces the cached one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "tests/sdk/selfads/SelfAdsTestSupport.h"

namespace selfadstest {
namespace {

using BriskSDK::SelfAds::SelfAd;
using BriskSDK::SelfAds::SelfAdPtr;

// Reads in binary so that comparisons are byte for byte. A file that does not exist gives an empty
// string rather than an error, which the case without a cached catalogue depends on.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Names(const std::vector<SelfAdPtr>& list) {
    std::vector<std::string> out;
    for (const SelfAdPtr& ad : list) {
        out.push_back(ad->Name);
    }
    return out;
}

class CatalogueTest : public SelfAdsFixture {
protected:
    /// A new manager, as on the next start of the game (it reads the cache again).
    SelfAdsMgr& Restart() {
        // The old manager must be gone before Mgr() is called, or Mgr() would hand back the one
        // that has already read the cache. DestroyImmediate removes it at once instead of at a
        // later point of the frame.
        if (SelfAdsMgr* old = SelfAdsMgr::Current()) {
            engine::Object::DestroyImmediate(old->gameObject());
        }
        // Cleared before the new manager exists, so the reports of its own start are still
        // recorded.
        BriskSDK::Analytics::Analytics::Reset();
        return Mgr();
    }
};

TEST_F(CatalogueTest, ThePackagedCatalogueListsTheStudiosGamesWithTheirOwnPictures) {
    SelfAdsMgr& mgr = Mgr();
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"InitSDK_InitSelfAds", "InitSDK_InitSelfAds_Success"}));
    ASSERT_EQ(mgr.SelfAdsList().size(), 7u);
    EXPECT_TRUE(mgr.RemoteSelfAdsList().empty());
    EXPECT_TRUE(log_.Contains(
        "SelfAds: Local Game:  ,SelfAds: Name: Prism Tumble ,SelfAds: Pacakge: "
        "com.lanerunnerstudio.prismtumble ,SelfAds: Icon: PrismTumble_Icon ,SelfAds: Image: "
        "PrismTumble_Landscape ,SelfAds: Weight: 6"));
    // Carries the end of the previous slot, so each game must begin exactly where the one before
    // it stopped, without gap or overlap. Exact float comparison works because small whole numbers
    // and their sums have no rounding error.
    float end = 0.0f;
    for (const SelfAdPtr& ad : mgr.SelfAdsList()) {
        SCOPED_TRACE(ad->Name);
        EXPECT_EQ(ad->WeightStart, end);
        EXPECT_EQ(ad->WeightEnd, ad->WeightStart + ad->Weight);
        EXPECT_EQ(ad->Weight, std::floor(ad->Weight)) << "whole weights keep exact shares";
        end = ad->WeightEnd;
        // Every game has its own packaged icon and picture, not the defaults.
        engine::Sprite* icon = ad->GetSpriteIcon();
        engine::Sprite* image = ad->GetSpriteImage(SelfAd::DefaultImage1);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(icon->name(), "SelfAds/Image/" + ad->Icon);
        EXPECT_EQ(image->name(), "SelfAds/Image/" + ad->Image);
        EXPECT_TRUE(engine::Intents::IsPackageId(ad->Pacakge));
    }
    // With no remote list, the total is simply the end of the last packaged slot. A change of the
    // packaged weights has to be followed here.
    EXPECT_EQ(mgr.TotalWeight(), 26.0f);
    // The loop above accepts only each game's own pictures, so it would not notice a missing
    // default; the three defaults are loaded here by name.
    for (std::string_view fallback :
         {SelfAd::DefaultIcon, SelfAd::DefaultImage1, SelfAd::DefaultImage2}) {
        EXPECT_NE(SelfAd::GetSprite(false, fallback, fallback), nullptr) << fallback;
    }
}

// Sets up a line with known numbers: A takes 0 to 10, Zero has a slot of no width at 10, B takes
// 10 to 15 and C, from the remote list, 15 to 35. Self carries weight 7 but gets no slot, because
// its package is that of the running game.
class WeightLineTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The package name and both catalogues must be in place before the first Mgr() call, since
        // the manager reads them when it starts.
        BriskSDK::Config::SDKConfig::Instance().r_PackageName("com.example.running");
        PackagedCatalogue(Catalogue(1, {{"A", "com.example.a", "10"},
                                        {"Self", "com.example.running", "7"},
                                        {"Zero", "com.example.zero", "0"},
                                        {"B", "com.example.b", "5"}}));
        CachedCatalogue(Catalogue(2, {{"C", "com.example.c", "20"}}));
    }
};

TEST_F(WeightLineTest, RemoteSlotsContinueAfterTheLocalOnesAndTheRunningGameHasNone) {
    SelfAdsMgr& mgr = Mgr();
    // A game of weight zero stays in the list and is merely never drawn, while the running game is
    // left out altogether. B is therefore at index 2.
    ASSERT_EQ(Names(mgr.SelfAdsList()), (std::vector<std::string>{"A", "Zero", "B"}));
    ASSERT_EQ(Names(mgr.RemoteSelfAdsList()), (std::vector<std::string>{"C"}));
    const SelfAd& a = *mgr.SelfAdsList()[0];
    const SelfAd& b = *mgr.SelfAdsList()[2];
    const SelfAd& c = *mgr.RemoteSelfAdsList()[0];
    EXPECT_EQ(std::make_pair(a.WeightStart, a.WeightEnd), std::make_pair(0.0f, 10.0f));
    EXPECT_EQ(std::make_pair(b.WeightStart, b.WeightEnd), std::make_pair(10.0f, 15.0f));
    EXPECT_EQ(std::make_pair(c.WeightStart, c.WeightEnd), std::make_pair(15.0f, 35.0f));
    EXPECT_TRUE(c.IsRemote);
    EXPECT_EQ(mgr.TotalWeight(), 35.0f);
    EXPECT_TRUE(log_.Contains(
        "SelfAds: SelfAd Pacakge Equals SDKConfig Package, package: com.example.running"));
    EXPECT_TRUE(log_.Contains("SelfAds: Remote Game: ,SelfAds: Name: C ,SelfAds: Pacakge:"));
}

TEST_F(WeightLineTest, DrawsFollowTheWeightsAndNeverOfferZeroWeightOrTheRunningGame) {
    SelfAdsMgr& mgr = Mgr();
    engine::Log::Enabled(false);  // three lines per draw
    std::map<std::string, int> counts;
    // The line is 35 long, so 35000 draws give 1000 expected hits for each unit of weight.
    constexpr int kDraws = 35000;
    for (int i = 0; i < kDraws; ++i) {
        SelfAdPtr ad = mgr.GetSelfAd();
        ASSERT_NE(ad, nullptr);
        ++counts[ad->Name];
    }
    engine::Log::Enabled(true);
    // count() looks without inserting, whereas counts["Zero"] would create the entry it asks
    // about. For the games below that is harmless: one never drawn reads as 0 and fails the range
    // check.
    EXPECT_EQ(counts.count("Zero"), 0u);
    EXPECT_EQ(counts.count("Self"), 0u);
    // Expected 10000, 5000, 20000; a 4-sigma band of a binomial over 35000 draws.
    EXPECT_NEAR(counts["A"], 10000, 400);
    // B has a share of 1/7, so its standard deviation is the root of 35000 x 1/7 x 6/7, about 65.
    // Four of these are 262, rounded up to 300.
    EXPECT_NEAR(counts["B"], 5000, 300);
    EXPECT_NEAR(counts["C"], 20000, 400);
}

// An empty line must give a null ad, not a draw from a range of zero length, so callers have to
// expect null.
TEST_F(CatalogueTest, WithBothListsEmptyThereIsNothingToDraw) {
    PackagedCatalogue(Catalogue(1, {}));
    EXPECT_EQ(Mgr().GetSelfAd(), nullptr);
    EXPECT_EQ(Mgr().TotalWeight(), 0.0f);
}

// The parser hands over each game as it completes it, so First is kept when the comment stops the
// reading and Second is never reached. The failure is reported, yet the start as a whole still
// counts as a success.
TEST_F(CatalogueTest, ABrokenPackagedListKeepsTheGamesBeforeTheFault) {
    PackagedCatalogue(
        "<GamesConfig><Version>1</Version><Games><G><Name>First</Name><Weight>2</Weight></G>"
        "<!-- a comment where only games may stand --><G><Name>Second</Name></G></Games>"
        "</GamesConfig>");
    EXPECT_EQ(Names(Mgr().SelfAdsList()), (std::vector<std::string>{"First"}));
    EXPECT_TRUE(Reported("SelfAds_ParsingXMLData_Failed"));
    EXPECT_TRUE(Reported("SelfAds_ParsingXMLData_Failed_Xml.Unexp"));
    EXPECT_TRUE(Reported("InitSDK_InitSelfAds_Success"));
}

// One update attempt. `reports` is compared as a whole, so the order and number of reports matter:
// a failure listed twice must be reported twice.
struct VersionCase {
    const char* what;
    std::optional<int> cached;  ///< version of the catalogue cached on an earlier run
    std::string remote;
    bool adopted;
    std::vector<std::string> remoteGames;  ///< the remote list afterwards
    std::vector<std::string> reports;      ///< SelfAds_ reports of the update
};

TEST_F(CatalogueTest, ARemoteCatalogueIsAdoptedOnlyWhenItsVersionIsHigher) {
    const std::string v4 = Catalogue(4, {{"New", "com.example.new", "3"}});
    // The version can be read although the game list breaks halfway. Adoption is decided by the
    // version alone, so this text replaces the cached one and only the games before the fault
    // remain.
    const std::string v4BrokenList =
        "<GamesConfig><Version>4</Version><Games><G><Name>Kept</Name><Weight>1</Weight></G>"
        "<!-- broken here --><G><Name>Lost</Name></G></Games></GamesConfig>";
    const VersionCase cases[] = {
        {"first remote catalogue",
         std::nullopt,
         Catalogue(1, {{"One", "com.example.one", "1"}}),
         true,
         {"One"},
         {"SelfAds_UpdateRemoteSelfAdsXMLData_1"}},
        {"older", 3, Catalogue(2, {{"Old", "com.example.old", "1"}}), false, {"Cached"}, {}},
        {"equal", 3, Catalogue(3, {{"Same", "com.example.same", "1"}}), false, {"Cached"}, {}},
        {"newer", 3, v4, true, {"New"}, {"SelfAds_UpdateRemoteSelfAdsXMLData_4"}},
        {"not XML",
         3,
         "{\"games\": []}",
         false,
         {"Cached"},
         {"SelfAds_GetSelfAdsXMLDataVersion_Failed", "SelfAds_GetSelfAdsXMLDataVersion_Failed"}},
        {"no version",
         3,
         "<GamesConfig><Games/></GamesConfig>",
         false,
         {"Cached"},
         {"SelfAds_GetSelfAdsXMLDataVersion_Failed", "SelfAds_GetSelfAdsXMLDataVersion_Failed"}},
        {"broken game list only",
         3,
         v4BrokenList,
         true,
         {"Kept"},
         {"SelfAds_UpdateRemoteSelfAdsXMLData_4", "SelfAds_ParsingXMLData_Failed",
          "SelfAds_ParsingXMLData_Failed_Xml.Unexp"}},
        {"empty value", 3, "", false, {"Cached"}, {}},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one cache folder, so each first removes what the previous one left.
        // Removing a file that is not there is no error.
        std::filesystem::remove(CachePath(SelfAdsMgr::RemoteSelfAdsXMLData));
        if (c.cached) {
            CachedCatalogue(Catalogue(*c.cached, {{"Cached", "com.example.cached", "1"}}));
        }
        const std::string before = ReadFile(CachePath(SelfAdsMgr::RemoteSelfAdsXMLData));
        SelfAdsMgr& mgr = Restart();
        // Drops the reports of the start that Restart() just caused, so only those of the update
        // are compared.
        BriskSDK::Analytics::Analytics::Reset();
        mgr.HandleRemoteSelfGamesConfig(c.remote);
        EXPECT_EQ(Names(mgr.RemoteSelfAdsList()), c.remoteGames);
        EXPECT_EQ(ReportsStartingWith("SelfAds_"), c.reports);
        // An adopted text is stored byte for byte, even when its game list is broken; a rejected
        // one leaves the file as it was.
        EXPECT_EQ(ReadFile(CachePath(SelfAdsMgr::RemoteSelfAdsXMLData)),
                  c.adopted ? c.remote : before);
        // The next start reads what was adopted.
        EXPECT_EQ(Names(Restart().RemoteSelfAdsList()), c.remoteGames);
    }
}

}  // namespace
}  // namespace selfadstest

// Remote catalogues are untrusted: documents too large, deeply nested or with entity tricks,
// addresses that are not web addresses, file names that would leave the cache folder, and
// downloads that are not pictures or claim huge sizes are bounded, refused or cleaned with a
// log line, never a crash, and never a file outside the cache folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/render/Sprite.h"
#include "sdk/selfads/SelfAdsLimits.h"
#include "sdk/selfads/SelfAdsXml.h"
#include "tests/sdk/selfads/SelfAdsTestSupport.h"
#include "tools/devserver/DevServer.h"

namespace selfadstest {
namespace {

using BriskSDK::SelfAds::SelfAd;
using BriskSDK::SelfAds::SelfAdsXml;
namespace Limits = BriskSDK::SelfAds::Limits;
namespace fs = std::filesystem;

// Builds a well-formed run of `depth` opening tags followed by as many closing ones: Nested(2)
// gives "<d><d></d></d>". Since nothing in it is malformed, depth is the only thing a parser can
// stumble on.
std::string Nested(int depth) {
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<d>";
        close += "</d>";
    }
    return open + close;
}

// A PNG whose header claims `side` x `side` pixels and has no image data.
std::string ClaimingPng(std::uint32_t side) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is passed explicitly because the literal holds zero bytes; without it the string
    // would end at the first one. The announced chunk length is 0x0d, 13, and is met by the two
    // four-byte sides and the five bytes after them.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the most significant byte first, so the shift runs from 24 down to
    // 0: 16000 is 0x3E80 and becomes 00 00 3E 80. Width and height are written by the same loop.
    for (int shift = 24; shift >= 0; shift -= 8) {
        png += static_cast<char>((side >> shift) & 0xFF);
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        png += static_cast<char>((side >> shift) & 0xFF);
    }
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0');  // CRC, not checked by the header reader
    return png;
}

// One catalogue text with the results of both readers. A version of -1 means that no version could
// be read, and `names` holds one entry per delivered game, in order, with an empty string for a
// game that has no name.
struct DocumentCase {
    const char* what;
    std::string xml;
    int version;  ///< what the version reads as
    std::vector<std::string> names;
};

TEST(SelfAdsXmlTest, HostileDocumentsAreBoundedAndNeverExpanded) {
    // If entities were expanded, c would be 8 times b, and b 8 times a, so 64 times "haha" or 256
    // characters. The expected name is the literal "&c;", which proves that not even one step took
    // place.
    const std::string laughs =
        "<!DOCTYPE g [<!ENTITY a \"haha\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<GamesConfig><Version>5</Version><Games><G><Name>&c;</Name></G></Games></GamesConfig>";
    const std::string external =
        "<!DOCTYPE g [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<GamesConfig><Version>6</Version><Games><G><Name>&x;</Name></G></Games></GamesConfig>";
    // Apart from its size this document is valid and states version 7, so reading -1 from it can
    // only come from the size limit.
    const std::string big = "<GamesConfig><Version>7</Version><Games/>" +
                            std::string(3 * 1024 * 1024, ' ') + "</GamesConfig>";
    // The name stands before the nested part, so the case also shows that the game survives with
    // what was read and that the unknown elements are passed over.
    const std::string deep = "<GamesConfig><Version>8</Version><Games><G><Name>Deep</Name>" +
                             Nested(30000) + "</G></Games></GamesConfig>";
    std::string many = "<GamesConfig><Version>9</Version><Games>";
    // Ten games more than the limit, each without a name. The expected list is therefore exactly
    // kMaxGames empty strings: the games up to the limit are delivered, the rest are not.
    for (std::size_t i = 0; i < Limits::kMaxGames + 10; ++i) {
        many += "<G><Weight>1</Weight></G>";
    }
    many += "</Games></GamesConfig>";
    const DocumentCase cases[] = {
        {"entities inside a DTD stay unexpanded", laughs, 5, {"&c;"}},
        {"external entities are never fetched", external, 6, {"&x;"}},
        {"a document of megabytes is refused unread", big, -1, {}},
        {"30000 levels of nesting", deep, 8, {"Deep"}},
        {"more games than accepted", many, 9,
         std::vector<std::string>(Limits::kMaxGames, std::string())},
        {"binary noise", std::string("\0\xff\xfe<\x01", 5), -1, {}},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SelfAdsXml::ReadVersion(c.xml).value, c.version);
        std::vector<std::string> names;
        // Games arrive through the callback one at a time, so those delivered before a failure
        // stay in `names`. That is why the "many" case can expect games here and a TooManyGames
        // failure below.
        SelfAdsXml::ParseGames(c.xml, [&](SelfAd ad) { names.push_back(ad.Name); });
        EXPECT_EQ(names, c.names);
    }
    // The version -1 is also what binary noise gives; only the failure type shows that this
    // document was turned down for its size.
    EXPECT_EQ(SelfAdsXml::ReadVersion(big).failure->typeName, "TooLarge");
    EXPECT_EQ(SelfAdsXml::ParseGames(many, [](SelfAd) {})->typeName, "TooManyGames");
    EXPECT_EQ(SelfAdsXml::ParseNumber(" 2.5 "), 2.5f);
    // Weights are summed into a line, where a NaN or an infinity would spoil every later sum.
    // 1e999 is beyond the range of a float, and 99999999999 is beyond a 32-bit int, whose largest
    // value is 2147483647.
    EXPECT_FALSE(SelfAdsXml::ParseNumber("nan"));
    EXPECT_FALSE(SelfAdsXml::ParseNumber("1e999"));
    EXPECT_FALSE(SelfAdsXml::ParseInt("99999999999"));
}

// Serves prepared picture files over a local web server, so that refusals happen on real
// downloads. `served_` is declared before `server_` and thus destroyed after it: the folder
// outlives the server that reads from it.
class BadInputTest : public SelfAdsFixture {
protected:
    void SetUp() override {
        SelfAdsFixture::SetUp();
        fs::copy_file(
            fs::path(LR_SOURCE_DIR) / "assets/Resources/SelfAds/Image/KiteCourier_Icon128.png",
            served_ / "good.png");
        // Each temporary stream closes at the end of its statement, so the files are complete on
        // disk before the server starts.
        std::ofstream(served_ / "text.png") << "this is not a picture";
        std::ofstream(served_ / "huge.png", std::ios::binary) << ClaimingPng(16000);
        // The file opens with the PNG signature, so its first bytes look right. The 8 signature
        // bytes and the filler together exceed kMaxImageBytes by 9.
        std::ofstream(served_ / "big.png", std::ios::binary)
            << "\x89PNG\r\n\x1a\n"
            << std::string(Limits::kMaxImageBytes + 1, 'x');
        server_.SetSelfAdsImageRoot(served_.path());
        ASSERT_GT(server_.Start(), 0);
    }
    std::string At(const std::string& name) { return server_.Url("/selfads/" + name); }

    sdktest::ScratchDir served_;
    devserver::DevServer server_;
};

TEST_F(BadInputTest, HostileFieldsAreRefusedAndNothingLandsOutsideTheCache) {
    const fs::path outside = CacheDir().parent_path();
    // 300 letters and a control character; only the first 64 letters are expected to remain.
    const std::string longName = std::string(300, 'N') + "\x07";
    // The first four rows point to a real picture, so only their file names can cause the refusal.
    // The next two have a usable name and a bad address, the three after them a good address and
    // bad content. The last row has a valid picture but a bad name, package and weight.
    std::vector<Game> games = {
        {"Escape", "com.example.a", "1", "../escape.png", "", At("good.png")},
        {"Absolute", "com.example.b", "1", (outside / "absolute.png").string(), "", At("good.png")},
        {"Folder", "com.example.c", "1", "sub/dir.png", "", At("good.png")},
        {"Catalogue", "com.example.d", "1", "RemoteSelfAdsXMLData", "", At("good.png")},
        {"Local file", "com.example.e", "1", "local.png", "", "file:///etc/hostname"},
        {"Script", "com.example.f", "1", "script.png", "", "javascript:alert(1)"},
        {"Text", "com.example.g", "1", "text.png", "", At("text.png")},
        {"Huge", "com.example.h", "1", "huge.png", "", At("huge.png")},
        {"Big", "com.example.i", "1", "big.png", "", At("big.png")},
        {longName, "com.example.j;rm -rf /", "-4", "good.png", "", At("good.png")},
    };
    Mgr().HandleRemoteSelfGamesConfig(Catalogue(2, games));
    // Downloads complete while frames run, so the folder may be inspected only once none is
    // pending.
    ASSERT_TRUE(FramesUntil([this] { return Mgr().PendingDownloads() == 0; }));
    Frames(1);

    // Only the catalogue and the one real picture are in the cache; nothing went elsewhere.
    std::set<std::string> cached;
    for (const fs::directory_entry& e : fs::directory_iterator(CacheDir())) {
        if (e.is_regular_file()) {
            cached.insert(e.path().filename().string());
        }
    }
    EXPECT_EQ(cached, (std::set<std::string>{"RemoteSelfAdsXMLData", "good.png"}));
    EXPECT_FALSE(fs::exists(outside / "escape.png"));
    EXPECT_FALSE(fs::exists(outside / "absolute.png"));
    // The four requests are text.png, huge.png, big.png and good.png from the last row. The first
    // four rows are stopped before any request, although their addresses are fine.
    EXPECT_EQ(server_.RequestCount(devserver::DevServer::kSelfAdsRoute), 4u)
        << "only the web addresses with acceptable names are fetched";
    // The "Catalogue" row asks for its icon to be stored under the catalogue's own file name. The
    // unchanged size shows that the picture did not overwrite it.
    EXPECT_EQ(fs::file_size(CachePath(SelfAdsMgr::RemoteSelfAdsXMLData)),
              Catalogue(2, games).size());

    const auto& remote = Mgr().RemoteSelfAdsList();
    // A bad field is blanked but its game stays in the list, so the indices below match the rows
    // of `games`.
    ASSERT_EQ(remote.size(), games.size());
    EXPECT_TRUE(remote[0]->Icon.empty());
    EXPECT_TRUE(remote[4]->IconURL.empty());
    EXPECT_TRUE(remote[5]->IconURL.empty());
    EXPECT_EQ(remote[9]->Name, std::string(64, 'N'));
    EXPECT_TRUE(remote[9]->Pacakge.empty());
    EXPECT_EQ(remote[9]->Weight, 0.0f);
    EXPECT_TRUE(log_.Contains("SelfAds: refused the icon file name \"../escape.png\""));
    EXPECT_TRUE(log_.Contains("SelfAds: refused the icon address \"file:///etc/hostname\""));
    EXPECT_TRUE(log_.Contains("SelfAds: refused the picture huge.png"));
    // The size is taken from the header: at four bytes a pixel, 16000 x 16000 would need
    // 1,024,000,000 bytes once decoded.
    EXPECT_TRUE(log_.Contains("a header claiming 16000 x 16000 pixels"));
    EXPECT_TRUE(log_.Contains("SelfAds: refused the picture text.png"));
    // The refused ones show the packaged default.
    EXPECT_EQ(remote[7]->GetSpriteIcon()->name(), "SelfAds/Image/DefaultIcon");
}

// Version 99 is higher than the cached 3, so the version rule alone would let this catalogue in;
// only its size keeps it out.
TEST_F(BadInputTest, AnOversizedRemoteValueIsNeverAdopted) {
    CachedCatalogue(Catalogue(3, {{"Cached", "com.example.cached", "1"}}));
    std::string huge = Catalogue(99, {{"Huge", "com.example.huge", "1"}});
    // The spaces go in before the closing tag, which keeps the XML well formed. They fill the
    // whole limit by themselves, so the text around them always takes it over. This relies on
    // Catalogue() ending in exactly that tag.
    huge.insert(huge.size() - std::string("</GamesConfig>").size(),
                std::string(Limits::kMaxCatalogueBytes, ' '));
    Mgr().HandleRemoteSelfGamesConfig(huge);
    ASSERT_EQ(Mgr().RemoteSelfAdsList().size(), 1u);
    EXPECT_EQ(Mgr().RemoteSelfAdsList()[0]->Name, "Cached");
    // The limit is written out as a number here, so a change of kMaxCatalogueBytes must be
    // followed in this line.
    EXPECT_TRUE(log_.Contains("more than the 262144 accepted"));
    EXPECT_TRUE(Reported("SelfAds_GetSelfAdsXMLDataVersion_Failed"));
}

}  // namespace
}  // namespace selfadstest

// The legacy request, reply and document: every member of the request; replies with rc 0,
// rc not 0, broken JSON and "rc" as text; the document's positions, values, duplicates and a
// bad "id"; remote file names that would leave the service's folder; hostile XML; and the
// signature kept out of the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/legacy/LegacyFixture.h"

namespace {

using legacytest::Ad;
using legacytest::Game;

// These tests hand text straight to AdsZel and check the static model, AdsIds, the log and the
// cache file, with no display or server. ParseWeaponsXml takes a bare document, while getAdsRet
// takes the whole JSON reply, checks its return code, applies the document inside it and caches
// it. The model is static and documents add to its entries, so a loop over cases calls ResetAll
// before each one.
class ZelDocument : public legacytest::LegacyFixture {
protected:
    GameZelManager& Model() { return AdsZel::gameZelManager(); }
    std::string CachePath() { return FileManager::PathForFile(FileManager::kCachedDocument); }
    // The document travels as a JSON string inside the reply. Building it with dump() escapes
    // whatever the document contains.
    static std::string Reply(int rc, const std::string& data) {
        return nlohmann::json({{"rc", rc}, {"msg", "ok"}, {"data", data}}).dump();
    }
};

TEST_F(ZelDocument, TheRequestCarriesEveryMemberAsText) {
    GameR::packageName = "io.lanerunner.game";
    Model().id = 7;
    AdsZel::bTest = true;
    const nlohmann::json body = nlohmann::json::parse(AdsZel::RequestBody());
    // Every value is text, including numbers and the flag: the id 7 becomes "7" and true becomes
    // "True" with a capital.
    const std::pair<const char*, const char*> members[] = {
        {"ServerVersion", "1"},  {"AppVersion", "1"},
        {"ApiLevel", "16"},      {"PackageName", "io.lanerunner.game"},
        {"Platform", "Android"}, {"AdsZelVersion", "7"},
        {"Test", "True"},
    };
    for (const auto& [name, value] : members) {
        ASSERT_TRUE(body.contains(name)) << name;
        EXPECT_EQ(body[name], value) << name;
    }
    // Language has no fixed expected value, so it is only required to be text that is not empty.
    // It is the eighth member beside the seven in the table, and the size check makes an
    // unexpected extra member fail.
    ASSERT_TRUE(body["Language"].is_string());
    EXPECT_FALSE(body["Language"].get<std::string>().empty());
    EXPECT_EQ(body.size(), 8u);

    AdsZel::ResetAll();
    // With no document held, the version sent is -1. ResetAll has to clear both the id and the
    // test flag for these two lines to hold.
    EXPECT_EQ(nlohmann::json::parse(AdsZel::RequestBody())["AdsZelVersion"], "-1");
    EXPECT_EQ(nlohmann::json::parse(AdsZel::RequestBody())["Test"], "False");
}

TEST_F(ZelDocument, OnlyASuccessfulReplyIsAppliedAndCached) {
    const std::string doc = Game("<id>4</id><admobfullid>full-4</admobfullid>");
    struct Case {
        const char* name;
        std::string reply;
        int ret;
        bool applied;
    };
    // A return code that can be read is kept even when the document is refused, as with 3, or when
    // "data" is an object instead of text. A reply that cannot be read, has an unreadable code or
    // is too large leaves -1. The document can be pasted into the raw JSON literals because it
    // contains no double quotes.
    const Case cases[] = {
        {"rc 0", Reply(0, doc), 0, true},
        {"rc as text", R"({"rc":"0","msg":"ok","data":")" + doc + R"("})", 0, true},
        {"rc 3", Reply(3, doc), 3, false},
        {"rc as other text", R"({"rc":"zero","msg":"ok","data":")" + doc + R"("})", -1, false},
        {"not JSON", "<html>502 Bad Gateway</html>", -1, false},
        {"cut off", Reply(0, doc).substr(0, 20), -1, false},
        {"data not a document", R"({"rc":0,"msg":"ok","data":{"id":4}})", 0, false},
        {"too large", Reply(0, doc + std::string(600 * 1024, ' ')), -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsZel::ResetAll();
        // ResetAll does not touch the disk. Without this removal the file cached by an accepted
        // case would still exist in the next refused one and fail its check.
        std::filesystem::remove(CachePath());
        AdsIds::Reset();
        AdsZel::getAdsRet(c.reply);
        EXPECT_EQ(AdsZel::ret, c.ret);
        EXPECT_EQ(Model().id, c.applied ? 4 : -1);
        EXPECT_EQ(AdsIds::admobFullId() == "full-4", c.applied);
        EXPECT_EQ(std::filesystem::exists(CachePath()), c.applied);
    }
    // ReadFile returns an empty string for a file that does not exist, so this agrees with the
    // exists() check of the last case.
    EXPECT_EQ(ReadFile(CachePath()), "") << "the last case cached nothing";
}

TEST_F(ZelDocument, PositionsTakeWhatParsesInOrder) {
    struct Case {
        const char* text;
        engine::Vector2 menu;
    };
    // The default is 25,25, and parsing stops at the first part that fails. "7,x" sets x and keeps
    // y at 25, while "abc,5" changes nothing: the valid 5 is not reached.
    const Case cases[] = {
        {"12, 34", {12, 34}}, {"12", {12, 25}},    {" 7 ,8 ", {7, 8}},
        {"7,x", {7, 25}},     {"abc,5", {25, 25}}, {"", {25, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AdsZel::ResetAll();
        ASSERT_TRUE(AdsZel::ParseWeaponsXml(Game(std::string("<MenuShowPos>") + c.text +
                                                 "</MenuShowPos><PlayShowPos>3,4</PlayShowPos>")));
        EXPECT_EQ(Model().menuShowPos, c.menu);
        EXPECT_EQ(Model().playShowPos, (engine::Vector2{3, 4})) << "the next element still applies";
    }
}

TEST_F(ZelDocument, BadValuesOfAnAdKeepTheirDefaultsAndALaterPackageReplacesAnEarlierOne) {
    ASSERT_TRUE(AdsZel::ParseWeaponsXml(Game(
        "<ads>" + Ad(0, "com.a", "a.png", "<showcount>many</showcount><PlayShow>nope</PlayShow>") +
        Ad(0, "com.b", "b.png", "<showinterval>60</showinterval><MenuShow>FALSE</MenuShow>") +
        Ad(1, "com.a", "a2.png") + "</ads>")));
    // The earlier com.a is removed and the later one appended, so the order becomes com.b, com.a
    // and the size stays 2. FALSE in capitals is still read as false.
    ASSERT_EQ(Model().gameZelS.size(), 2u);
    const GameZel& b = Model().gameZelS[0];
    EXPECT_EQ(b.package, "com.b");
    EXPECT_EQ(b.showinterval, 60);
    EXPECT_FALSE(b.bMenuShow);
    const GameZel& a = Model().gameZelS[1];
    EXPECT_EQ(a.package, "com.a") << "the later duplicate, at the end";
    EXPECT_EQ(a.adtype, 1);
    EXPECT_EQ(a.filename, "a2.png");
    EXPECT_TRUE(log_.Contains("\"many\" is not a whole number"));

    ASSERT_TRUE(AdsZel::ParseWeaponsXml(Game("<ads>" + Ad(0, "com.c", "c.png") + "</ads>")));
    EXPECT_EQ(Model().gameZelS.size(), 3u) << "entries of earlier documents stay";
    // The first com.a, which held the bad values, was replaced, so its defaults could not be
    // inspected above. Clearing the list puts com.d at index 0, where they can: showcount stays 2
    // and bPlayShow stays true.
    Model().gameZelS.clear();
    ASSERT_TRUE(AdsZel::ParseWeaponsXml(Game(
        "<ads>" + Ad(0, "com.d", "d.png", "<showcount>many</showcount><PlayShow>nope</PlayShow>") +
        "</ads>")));
    EXPECT_EQ(Model().gameZelS[0].showcount, 2);
    EXPECT_TRUE(Model().gameZelS[0].bPlayShow);
}

TEST_F(ZelDocument, AnIdThatDoesNotParseAbortsTheRestAndNothingIsCached) {
    // Elements are applied in document order, so the unreadable id splits this document: the
    // banner id before it takes effect, while the full-screen id and the ads after it do not. The
    // return code is 0, which shows that a successful reply alone is not enough for the document
    // to be cached.
    AdsZel::getAdsRet(Reply(0, Game("<admobbannerid> banner-1 </admobbannerid><id>v2</id>"
                                    "<admobfullid>full-1</admobfullid>"
                                    "<ads>" +
                                    Ad(0, "com.a", "a.png") + "</ads>")));
    EXPECT_EQ(AdsIds::admobBannerId(), "banner-1") << "applied before the id, trimmed";
    EXPECT_NE(AdsIds::admobFullId(), "full-1");
    EXPECT_TRUE(Model().gameZelS.empty());
    EXPECT_EQ(Model().id, -1);
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
}

TEST_F(ZelDocument, RemoteFileNamesStayPlainNamesInsideTheGamesDataFolder) {
    // Besides paths in either slash style, the list holds Zel.wat, the name of the cached
    // document, which a picture must not overwrite, and names that are empty or blank.
    const char* refused[] = {
        "../escape.png", "/etc/passwd", "sub/dir.png", "a\\b.png", "..", "Zel.wat", "", " "};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        AdsZel::ResetAll();
        log_.Clear();
        // A refused name does not reject the document or drop the entry. The entry stays with an
        // empty filename, and at(0) would throw if it were gone.
        ASSERT_TRUE(AdsZel::ParseWeaponsXml(Game("<ads>" + Ad(0, "com.a", name) + "</ads>")));
        EXPECT_EQ(Model().gameZelS.at(0).filename, "");
        EXPECT_TRUE(log_.Contains("refused the picture file name"));
    }
    std::string withNul = Game("<ads>" + Ad(0, "com.a", "x.png") + "</ads>");
    // The one-character std::string is needed because a "\0" literal would be read as an empty C
    // string and insert nothing. Either outcome is accepted below: no entry at all, or an entry
    // without a filename.
    withNul.replace(withNul.find("x.png"), 1, std::string(1, '\0'));
    AdsZel::ResetAll();
    AdsZel::ParseWeaponsXml(withNul);
    EXPECT_TRUE(Model().gameZelS.empty() || Model().gameZelS[0].filename.empty());

    using engine::RuntimePlatform;
    EXPECT_EQ(FileManager::PathForFile("p.png", RuntimePlatform::Android, "/d/lanerunner/files",
                                       "/d/lanerunner"),
              "/d/lanerunner/legacy/p.png");
    EXPECT_EQ(FileManager::PathForFile("p.png", RuntimePlatform::LinuxPlayer, "/d/lanerunner/files",
                                       "/d/lanerunner"),
              "/d/lanerunner/legacy/p.png")
        << "never beside the installed game";
    // On iOS the last folder of the data path is replaced by Documents, and the persistent path
    // given as the last argument is not used.
    EXPECT_EQ(FileManager::PathForFile("p.png", RuntimePlatform::IPhonePlayer,
                                       "/var/app/ABCD/Data/Files", "/unused"),
              "/var/app/ABCD/Data/Documents/p.png");
    // PathForFile refuses such a name on its own as well, by returning an empty path, so this does
    // not depend on the document parser.
    EXPECT_EQ(FileManager::PathForFile("../p.png"), "");
    const std::string cached = FileManager::PathForFile("p.png");
    EXPECT_TRUE(cached.starts_with(data_.path().string())) << cached;
}

TEST_F(ZelDocument, HostileDocumentsAreBoundedAndSurvived) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) {
        deep += "<x>";
    }
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE game [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<game><admobbannerid>&c;</admobbannerid><id>5</id></game>";
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {"too large", Game(std::string(300 * 1024, ' ')), false},
        {"not XML", "{\"rc\":0}", false},
        {"no game element", "<other><id>3</id></other>", false},
        {"deeply nested", Game("<id>5</id>" + deep), false},
        {"entity expansion", laughs, true},
        {"many entries",
         Game("<ads>" +
              [] {
                  std::string ads;
                  // Each entry gets its own package name, because repeated ones would replace each
                  // other and never fill the list. The document is accepted, but at most 64 of the
                  // 500 entries are kept.
                  for (int i = 0; i < 500; ++i) {
                      ads += Ad(0, "com.p" + std::to_string(i), "p.png");
                  }
                  return ads;
              }() +
              "</ads>"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsZel::ResetAll();
        // The ids are reset with the model so that a banner id from one case cannot be measured in
        // the next.
        AdsIds::Reset();
        EXPECT_EQ(AdsZel::ParseWeaponsXml(c.text), c.accepted);
        EXPECT_LE(AdsIds::admobBannerId().size(), 2048u) << "no entity grew the value";
        EXPECT_LE(Model().gameZelS.size(), 64u);
    }
}

TEST_F(ZelDocument, TheSignatureIsAppliedButNeverLogged) {
    const std::string secret = "c0ffee00c0ffee00c0ffee00c0ffee00c0ffee00";
    AdsZel::getAdsRet(
        Reply(0, Game("<id>9</id><chartboostappsign>" + secret + "</chartboostappsign>")));
    EXPECT_EQ(AdsIds::chartboostAppSign(), secret);
    EXPECT_FALSE(log_.Contains(secret));
    // Searching for the first 14 characters also catches a log line that cuts the value short. The
    // redacted line checked next proves that the element was logged at all.
    EXPECT_FALSE(log_.Contains("c0ffee00c0ffee"));
    EXPECT_TRUE(log_.Contains("chartboostappsign [redacted]"));
    EXPECT_NE(ReadFile(CachePath()).find(secret), std::string::npos)
        << "the cached document keeps it, in the game's own folder";
}

}  // namespace

// The legacy display: icons per game state in a row from the state's anchor, the full-screen
// picture honouring showinterval and showcount (and never during play), taps opening the store
// page or the link, and nothing drawn without a cached document or a network.
#include <gtest/gtest.h>

#include "tests/legacy/LegacyFixture.h"

namespace {

using legacytest::Ad;
using legacytest::Game;

// These tests put a document and pictures on disk, wake the display, run frames and look for quads
// in the UI draw list, so no server is needed. Pictures are cached before the display wakes, and
// the document is written before PlaceDisplay, because waking is when the display picks it up. The
// fixture starts in the MENU state with no endpoint, so a test that needs another state sets
// GameR::gameState itself. Expected rectangles use a top-left origin on the 800 x 480 screen.
class QuorAdsTest : public legacytest::LegacyFixture {
protected:
    GameZelManager& Model() { return AdsZel::gameZelManager(); }
    /// Applies `doc` as the cached document of an earlier run, then wakes the display.
    QuorAds* WakeWithCache(const std::string& doc) {
        WriteFile(FileManager::PathForFile(FileManager::kCachedDocument), doc);
        QuorAds* display = PlaceDisplay();
        Frames(1);
        return display;
    }
};

// Each anchor in this document is different, so a quad's position shows which anchor was used. The
// third entry sets both ExitShow and StoreShow and must therefore appear at 100,200 in one state
// and at 300,300 in another.
TEST_F(QuorAdsTest, IconsFollowTheGameState) {
    CachePicture("menu.png", 40, 40);
    CachePicture("play.png", 50, 50);
    CachePicture("exit.png", 30, 30);
    WakeWithCache(
        Game("<id>1</id><MenuShowPos>25,25</MenuShowPos><PlayShowPos>0,410</PlayShowPos>"
             "<ExitShowPos>100,200</ExitShowPos><StoreShowPos>300,300</StoreShowPos><ads>" +
             Ad(0, "com.menu", "menu.png", "<MenuShow>true</MenuShow><PlayShow>false</PlayShow>") +
             Ad(0, "com.play", "play.png", "<MenuShow>false</MenuShow><PlayShow>true</PlayShow>") +
             Ad(0, "com.exit", "exit.png",
                "<MenuShow>false</MenuShow><PlayShow>false</PlayShow><ExitShow>true</ExitShow>"
                "<StoreShow>true</StoreShow>") +
             "</ads>"));
    struct Case {
        GameStateQuor state;
        std::vector<engine::Rect> drawn;
        std::vector<engine::Rect> absent;
    };
    // GAMEPLAY, PAUSE and GAMEOVER share the play anchor, while NONE uses the store anchor. Each
    // size is that of the cached picture, because the display's scale is 1 here.
    const Case cases[] = {
        {GameStateQuor::MENU, {{25, 25, 40, 40}}, {{0, 410, 50, 50}}},
        {GameStateQuor::GAMEPLAY, {{0, 410, 50, 50}}, {{25, 25, 40, 40}}},
        {GameStateQuor::PAUSE, {{0, 410, 50, 50}}, {}},
        {GameStateQuor::GAMEOVER, {{0, 410, 50, 50}}, {}},
        {GameStateQuor::EXIT, {{100, 200, 30, 30}}, {{0, 410, 50, 50}}},
        {GameStateQuor::NONE, {{300, 300, 30, 30}}, {{25, 25, 40, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        GameR::gameState = c.state;
        Frames(1);
        for (const engine::Rect& r : c.drawn) {
            EXPECT_TRUE(DrawnAt(r)) << r.x << "," << r.y;
        }
        for (const engine::Rect& r : c.absent) {
            EXPECT_FALSE(DrawnAt(r)) << r.x << "," << r.y;
        }
    }
    // Two icons of one state form a row: the second starts after the first and a 5-unit space.
    GameR::gameState = GameStateQuor::PAUSE;
    // Entry 0 is the 40-wide menu picture. Once it also shows in play states it comes first in the
    // row at x = 0, and the 50-wide one moves to 0 + 40 + 5 = 45.
    Model().gameZelS[0].bPlayShow = true;
    Frames(1);
    EXPECT_TRUE(DrawnAt({0, 410, 40, 40}));
    EXPECT_TRUE(DrawnAt({45, 410, 50, 50}));
}

TEST_F(QuorAdsTest, AnEntryWithoutAPictureShowsTheDefaultOne) {
    // No picture is cached under this name, so the fixture's 60 x 60 default stands in. The
    // document gives no MenuShowPos either, which leaves the anchor at 25,25.
    WakeWithCache(Game("<id>1</id><ads>" + Ad(0, "com.none", "missing.png") + "</ads>"));
    Frames(1);
    EXPECT_TRUE(DrawnAt({25, 25, 60, 60}));
}

TEST_F(QuorAdsTest, TheFullScreenPictureHonoursItsIntervalAndCount) {
    CachePicture("full.png", 400, 240);
    GameR::gameState = GameStateQuor::GAMEPLAY;
    WakeWithCache(Game(
        "<id>1</id><ads>" +
        Ad(1, "com.full", "full.png", "<showinterval>180</showinterval><showcount>2</showcount>") +
        "</ads>"));
    // A 400 x 240 picture is centred: (800 - 400) / 2 = 200 and (480 - 240) / 2 = 120. The tap
    // point, 580,140, lies inside the close button, which spans x 555 to 600 and y 120 to 166.
    const engine::Rect picture{200, 120, 400, 240};
    const engine::Vector2 closeButton{200 + 400 - 20, 120 + 20};
    Frames(2);
    EXPECT_FALSE(DrawnAt(picture)) << "never during play";
    // Being held back during play must not use up one of the two showings.
    EXPECT_EQ(Model().gameZelS[0].hasShowCount, 0);

    GameR::gameState = GameStateQuor::MENU;
    Frames(1);
    EXPECT_TRUE(DrawnAt(picture));
    EXPECT_TRUE(DrawnAt({555, 120, 45, 46})) << "the close button at the top right inside";
    EXPECT_EQ(Model().gameZelS[0].hasShowCount, 1);
    Tap(closeButton);
    Frames(1);
    EXPECT_FALSE(DrawnAt(picture));
    EXPECT_TRUE(opener_->Opened().empty()) << "closing opens no store";

    // The interval is 180 seconds from the close. After 179 the picture must still be hidden, and
    // 2 more seconds pass the limit.
    world().RunSeconds(179);
    EXPECT_FALSE(DrawnAt(picture)) << "within the interval after the close";
    world().RunSeconds(2);
    EXPECT_TRUE(DrawnAt(picture));
    EXPECT_EQ(Model().gameZelS[0].hasShowCount, 2);
    Tap(closeButton);
    // 400 seconds is well beyond the interval, so only the used-up showcount of 2 can keep the
    // picture away.
    world().RunSeconds(400);
    EXPECT_FALSE(DrawnAt(picture)) << "two showings per run";
    EXPECT_EQ(Model().gameZelS[0].hasShowCount, 2);
}

TEST_F(QuorAdsTest, AFullScreenPictureLargerThanTheScreenIsFittedSoItCanBeClosed) {
    // The 1600 x 480 picture is halved to 800 x 240 and centred at y = 120. Unscaled, its right
    // edge and the close button with it would be off screen; fitted, the button starts at 800 - 45
    // = 755.
    CachePicture("huge.png", 1600, 480);
    WakeWithCache(Game("<id>1</id><ads>" + Ad(1, "com.huge", "huge.png") + "</ads>"));
    Frames(1);
    EXPECT_TRUE(DrawnAt({0, 120, 800, 240}));
    EXPECT_TRUE(DrawnAt({755, 120, 45, 46})) << "the close button on screen";
    Tap({780, 140});
    Frames(1);
    EXPECT_FALSE(DrawnAt({0, 120, 800, 240}));
}

TEST_F(QuorAdsTest, AShowCountOfZeroNeverShows) {
    CachePicture("full.png", 400, 240);
    WakeWithCache(Game("<id>1</id><ads>" +
                       Ad(1, "com.full", "full.png", "<showcount>0</showcount>") + "</ads>"));
    world().RunSeconds(1);
    EXPECT_FALSE(DrawnAt({200, 120, 400, 240}));
}

TEST_F(QuorAdsTest, ATapOpensTheStorePageOrTheLink) {
    CachePicture("a.png", 40, 40);
    CachePicture("b.png", 40, 40);
    WakeWithCache(Game("<id>1</id><MenuShowPos>10,10</MenuShowPos><ads>" +
                       Ad(0, "com.lanerunnerstudio.kitecourier", "a.png") +
                       Ad(0, "https://lanerunner.io/more", "b.png") + "</ads>"));
    // The row starts at 10,10, so the first icon covers x 10 to 50 and the second, after the
    // 5-unit space, x 55 to 95. The taps at x = 20 and x = 70 hit one each.
    Tap({20, 20});
    Tap({70, 20});
    const std::vector<engine::ViewIntent> opened = opener_->Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].url.find("com.lanerunnerstudio.kitecourier"), std::string::npos);
    EXPECT_EQ(opened[1].url, "https://lanerunner.io/more");
}

TEST_F(QuorAdsTest, WithNoCacheAndNoNetworkNothingIsDrawn) {
    Settings("http://127.0.0.1:9/zel");  // nothing listens there
    PlaceDisplay();
    world().RunSeconds(2);
    // The default picture must not appear here: it stands in for an entry's picture, and without a
    // document there are no entries. The return code and the id both keep their reset value of -1.
    EXPECT_TRUE(ui_->drawList().vertices().empty());
    EXPECT_EQ(AdsZel::ret, -1);
    EXPECT_EQ(AdsZel::gameZelManager().id, -1);
}

}  // namespace

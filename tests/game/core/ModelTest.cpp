// The persistent model: defaults of a fresh install, the stored keys and encodings, spending,
// levels and their paging, settings, and what a damaged store does to it.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/CarManager.h"
#include "game/core/GameData.h"
#include "game/core/GamePrefs.h"
#include "game/core/GameServices.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SetManager.h"
#include "tests/game/core/SpineFixture.h"

using engine::PlayerPrefs;

namespace {

// Checks how the player, car, level and settings objects turn PlayerPrefs into state and back
// again. Stored values are read while the services are created, so a test that needs a particular
// store fills it before CreateServices. Setters write through at once, which lets the tests
// compare the object with the raw key, or call Restart and read the value back. The player() and
// car() helpers go through the managers' static instances on each call, so they stay usable after
// Restart, when references taken earlier are not.
class Model : public spinetest::SpineFixture {
protected:
    /// Ends the services and creates them again from the store, as a new start of the app does.
    void Restart() {
        // The old services must end first; the new ones then have only the store to take their
        // state from.
        GameServices::Shutdown();
        spinetest::CreateServices();
    }
    Player& player() { return PlayerManager::Instance->player; }
    // The id doubles as the index and is not range-checked, so callers must stay within 0 to 3 and
    // create the services first.
    Car& car(int id) { return *CarManager::Instance->cars[static_cast<size_t>(id)]; }
};

TEST_F(Model, FreshInstallDefaults) {
    spinetest::CreateServices();
    EXPECT_EQ(player().coins(), 1000);
    EXPECT_EQ(player().Score(), 0);
    EXPECT_EQ(player().level(), 1);
    EXPECT_EQ(player().curLevel, 1);
    ASSERT_EQ(CarManager::Instance->cars.size(), 4u);
    EXPECT_FALSE(car(0).Locked());
    for (int id = 1; id <= 3; ++id) {
        EXPECT_TRUE(car(id).Locked()) << "car " << id;
    }
    // One sum covers four upgrade levels; 0 means that each is 0 as long as none is negative.
    for (int id = 0; id <= 3; ++id) {
        EXPECT_EQ(
            car(id).SpeedLevel() + car(id).BrakeLevel() + car(id).FuelLevel() + car(id).AccLevel(),
            0);
        // With no colour stored, each car takes the table entry at its own id.
        EXPECT_EQ(car(id).color, GameData::carColors[static_cast<size_t>(id)]);
        EXPECT_EQ(car(id).name, "CarOK" + std::to_string(id));
        EXPECT_FLOAT_EQ(car(id).maxSteerAngle, 25.0f);
    }
    EXPECT_EQ(car(0).carLevel, CarLevel::A);
    EXPECT_EQ(car(1).carLevel, CarLevel::B);
    EXPECT_EQ(car(3).carLevel, CarLevel::S);
    EXPECT_EQ(car(1).price, 15000);
    EXPECT_EQ(CarManager::Instance->currentCar, &car(0));
    EXPECT_FALSE(SetManager::Instance->SoundMute());
    EXPECT_TRUE(SetManager::Instance->UseMirrors());
    // The wallet and best score are written back (and saved) at once; car 0 is stored unlocked.
    EXPECT_EQ(PlayerPrefs::GetInt("STR_COINS", -1), 1000);
    // The flag under this key means locked, whatever the key's name suggests: "false" is an
    // unlocked car, and locking car 1 in the next test writes "true".
    EXPECT_EQ(PlayerPrefs::GetString("C.active0"), "false");
}

TEST_F(Model, StoredKeysAndEncodings) {
    spinetest::CreateServices();
    using Stored = std::variant<int, float, std::string>;
    // The operation goes through the model, while key and value give what the raw store must then
    // hold. The type held by the variant also picks the typed getter, so a number saved as text
    // fails.
    struct Case {
        const char* what;
        std::function<void()> op;
        const char* key;
        Stored value;
    };
    // The number at the end of a key is the level or the car id: two stars on level 3 are stored
    // as 2 under STR_STAR3. Colour keys start with the car's name instead.
    const Case cases[] = {
        {"wallet", [&] { player().coins(5); }, "STR_COINS", 5},
        {"best score", [&] { player().Score(7); }, "STR_SCORE", 7},
        {"unlocked level", [&] { player().level(3); }, "STR_LEVEL", 3},
        {"stars", [&] { player().SetStars(2, 3); }, "STR_STAR3", 2},
        {"best time", [&] { player().SetBestTime(40.0f, 12); }, "STR_BESTTIME12", 40.0f},
        {"lock", [&] { car(1).Locked(true); }, "C.active1", std::string("true")},
        {"unlock", [&] { car(3).Locked(false); }, "C.active3", std::string("false")},
        {"speed", [&] { car(1).SpeedLevel(2); }, "INT_SPEEDLEVEL1", 2},
        {"brake", [&] { car(3).BrakeLevel(3); }, "INT_BRAKELEVEL3", 3},
        {"boost", [&] { car(2).FuelLevel(1); }, "INT_FUELLEVEL2", 1},
        {"acceleration", [&] { car(0).AccLevel(1); }, "INT_ACCLEVEL0", 1},
        {"mute", [&] { SetManager::Instance->SoundMute(true); }, "Mute", std::string("true")},
        {"mirrors", [&] { SetManager::Instance->UseMirrors(false); }, "STR_MIRRORS",
         std::string("false")},
        {"colour red",
         [&] {
             // The channels all differ, so a mix-up between them would show, and the fractions are
             // exact in binary.
             GamePrefs::SetColor("CarOK1", {0.5f, 0.25f, 0.125f, 1.0f});
         },
         "CarOK1STR_COLOR_R", 0.5f},
        {"colour alpha",
         [&] {
             // Alpha is 0.75 here because 1 is what a car has without any stored colour.
             GamePrefs::SetColor("CarOK1", {0.5f, 0.25f, 0.125f, 0.75f});
         },
         "CarOK1STR_COLOR_A", 0.75f},
    };
    for (const Case& c : cases) {
        c.op();
        // get_if returns null when the variant holds another type, so exactly one of the three
        // branches runs for each case.
        if (auto* i = std::get_if<int>(&c.value)) {
            // The fallbacks in these branches are values that no case expects, so a key that was
            // never written fails instead of matching by chance.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, std::numeric_limits<int>::min()), *i) << c.what;
        } else if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), *f) << c.what;
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "<absent>"), std::get<std::string>(c.value))
                << c.what;
        }
    }
}

TEST_F(Model, UpgradeSurvivesRestartAndPicksTheTableEntry) {
    spinetest::CreateServices();
    car(2).FuelLevel(1);
    // After this the level can come only from the store, which shows that the setter saved it.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("INT_FUELLEVEL2"), 1);
    // Level 1 selects entry 1 of this car's boost table; the brake was not upgraded and still
    // gives its level 0 value of 8.
    EXPECT_FLOAT_EQ(car(2).Fuel(), 6.0f);
    EXPECT_EQ(car(2).BrakeLevel(), 0);
    EXPECT_FLOAT_EQ(car(2).Brake(), 8.0f);
    EXPECT_FLOAT_EQ(car(0).Acc(), 3.0f);
    // No restart this time: the getter follows the current level at once, from 3.0 at level 0 to
    // 6.0 at level 3.
    car(0).AccLevel(3);
    EXPECT_FLOAT_EQ(car(0).Acc(), 6.0f);
    car(3).SpeedLevel(3);
    EXPECT_FLOAT_EQ(car(3).MaxSpeed(), 205.0f);
}

TEST_F(Model, ColourChannelsFallBackOneByOne) {
    // Only red is stored, and before the services exist, because the cars read their colours on
    // creation. The other three channels must come from car 1's default.
    PlayerPrefs::SetFloat("CarOK1STR_COLOR_R", 0.2f);
    spinetest::CreateServices();
    const engine::Color c = car(1).color;
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.851f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(Model, BooleansAreExactlyTheStringTrue) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"1", false}, {"", false}};
    for (const auto& c : cases) {
        PlayerPrefs::SetString("Flag", c.stored);
        EXPECT_EQ(GamePrefs::GetBool("Flag"), c.expected) << c.stored;
        // A default of true must not rescue a key that is present: "1" still reads as false. The
        // default counts only when the key is absent, as the checks after the loop show.
        EXPECT_EQ(GamePrefs::GetBool("Flag", true), c.expected) << c.stored;
    }
    // Without a second argument the default is false.
    EXPECT_FALSE(GamePrefs::GetBool("Absent"));
    EXPECT_TRUE(GamePrefs::GetBool("Absent", true));
    EXPECT_FALSE(GamePrefs::GetBool("Absent", false));
}

TEST_F(Model, SpendingRules) {
    spinetest::CreateServices();
    PlayerManager& pm = *PlayerManager::Instance;
    // GetCoins spends: it takes the amount and returns true if the wallet covers it. An exact
    // match is enough, so 1000 out of 1000 leaves 0.
    EXPECT_TRUE(pm.GetCoins(1000));
    EXPECT_EQ(pm.player.coins(), 0);
    pm.AddCoins(999);
    // One coin short. The refusal must take nothing, so the wallet and the store both stay at 999.
    EXPECT_FALSE(pm.GetCoins(1000));
    EXPECT_EQ(pm.player.coins(), 999);
    EXPECT_EQ(PlayerPrefs::GetInt("STR_COINS"), 999);
    // 999 plus the largest int does not fit in an int, so the sum has to be capped before it
    // overflows.
    pm.AddCoins(std::numeric_limits<int>::max());
    EXPECT_EQ(pm.player.coins(), std::numeric_limits<int>::max()) << "saturates, never wraps";
}

TEST_F(Model, StarsKeepTheBestAndTimesTheFastest) {
    spinetest::CreateServices();
    player().SetBestTime(40.0f, 2);
    // Slower than 40, so it is ignored; 38.5 below is faster and replaces it.
    player().SetBestTime(45.0f, 2);
    EXPECT_FLOAT_EQ(player().GetBestTime(2), 40.0f);
    player().SetBestTime(38.5f, 2);
    EXPECT_FLOAT_EQ(player().GetBestTime(2), 38.5f);
    // 0 stands for no recorded time. It must not be compared as a time, or no real one could ever
    // beat it.
    EXPECT_FLOAT_EQ(player().GetBestTime(7), 0.0f);
    player().SetStars(2, 1);
    // The value comes first and the level second: one star on level 1 does not lower the two
    // already held.
    player().SetStars(1, 1);
    EXPECT_EQ(player().GetStars(1), 2);
    player().SetStars(3, 1);
    EXPECT_EQ(player().GetStars(1), 3);
    EXPECT_EQ(player().GetStars(9), 0);
}

TEST_F(Model, CarBrowsingWraps) {
    spinetest::CreateServices();
    CarManager& cm = *CarManager::Instance;
    // Each call also moves the current car, so the order matters: back from 0 wraps to 3, forward
    // from 3 wraps to 0, then on to 1.
    EXPECT_EQ(cm.GetPreCar(), &car(3));
    EXPECT_EQ(cm.GetNextCar(), &car(0));
    EXPECT_EQ(cm.GetNextCar(), &car(1));
    // With no current car, both directions start at car 0 instead of stepping from it.
    cm.currentCar = nullptr;
    EXPECT_EQ(cm.GetNextCar(), &car(0));
    cm.currentCar = nullptr;
    EXPECT_EQ(cm.GetPreCar(), &car(0));
}

TEST_F(Model, LevelListAndChoice) {
    // Level 3 is the highest one unlocked, which decides the locks, the hidden stars and the
    // choices checked below.
    PlayerPrefs::SetInt("STR_LEVEL", 3);
    PlayerPrefs::SetInt("STR_STAR2", 2);
    PlayerPrefs::SetFloat("STR_BESTTIME2", 31.5f);
    PlayerPrefs::SetInt("STR_STAR5", 3);  // beyond the unlocked level: not shown
    spinetest::CreateServices();
    LevelManager& lm = *LevelManager::Instance();
    EXPECT_EQ(LevelManager::Instance(), &lm) << "created once";
    ASSERT_EQ(lm.list.size(), 10u);
    // The list index is the level minus one, so list[1] is level 2 and list[3], the first locked
    // entry, is level 4.
    EXPECT_EQ(lm.list[1].Name, "Level2");
    EXPECT_EQ(lm.list[1].Star, 2);
    EXPECT_FLOAT_EQ(lm.list[1].BestTime, 31.5f);
    EXPECT_FALSE(lm.list[2].Lock);
    EXPECT_TRUE(lm.list[3].Lock);
    EXPECT_EQ(lm.list[4].Star, 0);

    // 0 asks for the highest unlocked level, here 3. The rows run in order: a refused choice must
    // leave the current level alone, so the last three rows still expect the 3 chosen before them.
    const struct {
        int lev;
        bool ok;
        int curLevel;
    } cases[] = {{0, true, 3},  {2, true, 2},   {3, true, 3},
                 {4, false, 3}, {-1, false, 3}, {11, false, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(lm.SetLevel(c.lev), c.ok) << c.lev;
        EXPECT_EQ(player().curLevel, c.curLevel) << c.lev;
    }
    player().level(20);  // unlocked later: SetLevel sees it, the list keeps its flags
    EXPECT_TRUE(lm.SetLevel(10));
    // Level 20 is unlocked by now, so it is the length of the list that refuses 11, not the lock.
    EXPECT_FALSE(lm.SetLevel(11)) << "only ten levels";
    // Level 10 was accepted just now, yet its entry still says locked: SetLevel goes by the
    // player's level, not by this flag.
    EXPECT_TRUE(lm.list[9].Lock);
}

TEST_F(Model, Paging) {
    spinetest::CreateServices();
    LevelManager& lm = *LevelManager::Instance();
    ASSERT_TRUE(lm.PageLevels());
    EXPECT_EQ(lm.PageLevels()->size(), 10u);
    // All ten levels fit on the first page, so neither direction has a page to give and the
    // current page stays 1.
    EXPECT_FALSE(lm.NextPageLevels()) << "one page of twelve";
    EXPECT_FALSE(lm.PrePageLevels());
    EXPECT_EQ(lm.m_CurrPage, 1);

    // Three to a page splits ten levels into 1-3, 4-6, 7-9 and 10, which makes four pages.
    lm.m_PageNum = 3;
    auto page2 = lm.NextPageLevels();
    ASSERT_TRUE(page2);
    ASSERT_EQ(page2->size(), 3u);
    // Index counts from 1, so page 2 starts at (2 - 1) * 3 + 1 = 4.
    EXPECT_EQ(page2->front().Index, 4);
    // Called only to move on to page 3; the page it returns is not needed.
    lm.NextPageLevels();
    auto page4 = lm.NextPageLevels();
    ASSERT_TRUE(page4);
    ASSERT_EQ(page4->size(), 1u) << "the last page stops at the end of the list";
    EXPECT_EQ(page4->front().Index, 10);
    // A call past the end must not advance the page number, or the step back below would land on
    // page 4 instead of 3.
    EXPECT_FALSE(lm.NextPageLevels());
    EXPECT_EQ(lm.m_CurrPage, 4);
    auto page3 = lm.PrePageLevels();
    ASSERT_TRUE(page3);
    EXPECT_EQ(page3->front().Index, 7);
}

TEST_F(Model, SettingsSwitchTheirLiveObjectsOnly) {
    spinetest::CreateServices();
    SetManager& sm = *SetManager::Instance;
    auto* kept = engine::GameObject::Create("Kept")->AddComponent<engine::AudioSource>();
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<engine::AudioSource>();
    auto* mirror = engine::GameObject::Create("Mirror");
    auto* goneMirror = engine::GameObject::Create("GoneMirror");
    sm.audioList = {kept, gone};
    sm.mirrorList = {mirror, goneMirror};
    // Both lists now hold a reference to a dead object, which the switches below have to skip
    // while still reaching the live one.
    engine::Object::DestroyImmediate(gone->gameObject());
    engine::Object::DestroyImmediate(goneMirror);

    sm.SoundMute(true);
    EXPECT_TRUE(kept->mute);
    EXPECT_TRUE(sm.SoundMute());
    sm.SoundMute(false);
    EXPECT_FALSE(kept->mute);

    sm.SetUseMirrors(false);
    EXPECT_FALSE(mirror->activeSelf());
    // SetUseMirrors switched the objects above; this overload writes the setting to the store,
    // where the restarted services find it.
    sm.UseMirrors(false);
    Restart();
    EXPECT_FALSE(SetManager::Instance->UseMirrors()) << "saved at once";
}

TEST_F(Model, DamagedStoreNeverReadsOutsideTheTables) {
    PlayerPrefs::SetString("INT_SPEEDLEVEL1", "3");  // another type
    PlayerPrefs::SetInt("INT_BRAKELEVEL2", -4);      // negative
    PlayerPrefs::SetInt("INT_ACCLEVEL3", 1000000);   // huge
    PlayerPrefs::SetFloat("STR_COINS", 5.5f);        // another type
    PlayerPrefs::SetInt("C.active1", 0);             // a boolean stored as a number
    // The damage has to be in place first, because the services check the stored values as they
    // read them.
    spinetest::CreateServices();

    // A value of the wrong type counts as level 0, a negative one is raised to 0, and one above
    // the table is lowered to the top level, 3.
    EXPECT_EQ(car(1).SpeedLevel(), 0);
    EXPECT_FLOAT_EQ(car(1).MaxSpeed(), 130.0f);
    EXPECT_EQ(car(2).BrakeLevel(), 0);
    EXPECT_FLOAT_EQ(car(2).Brake(), 8.0f);
    EXPECT_EQ(car(3).AccLevel(), 3);
    EXPECT_FLOAT_EQ(car(3).Acc(), 7.5f);
    // A float is not rounded to a wallet of 5; the value is dropped and the starting 1000 is used.
    EXPECT_EQ(player().coins(), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("STR_COINS"), 1000) << "rewritten as an integer";
    // An unreadable lock flag falls back to the car's default, so car 1 stays locked and is not
    // given away.
    EXPECT_TRUE(car(1).Locked());
    // Exactly one message per damaged key, although the speed level has been read more than once
    // by now.
    EXPECT_EQ(log_.Count("'INT_SPEEDLEVEL1' does not hold an integer"), 1);
    EXPECT_EQ(log_.Count("'INT_BRAKELEVEL2' holds upgrade level -4"), 1);
    EXPECT_EQ(log_.Count("'INT_ACCLEVEL3' holds upgrade level 1000000"), 1);
    EXPECT_EQ(log_.Count("'STR_COINS' does not hold an integer"), 1);
    EXPECT_EQ(log_.Count("'C.active1' does not hold a string"), 1);

    // The setter applies the same upper limit as loading: 7 becomes 3, so MaxSpeed reads the last
    // entry it can use.
    car(0).SpeedLevel(7);
    EXPECT_EQ(car(0).SpeedLevel(), 3) << "a bad level from code is clamped too";
    EXPECT_FLOAT_EQ(car(0).MaxSpeed(), 170.0f);
}

}  // namespace

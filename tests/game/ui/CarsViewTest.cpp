// The garage screen in the shipped garage scene: each car on the stand with its price, numbers,
// bars and lock; browsing that wraps at both ends; buying with the spending rules; upgrades at
// their fixed price up to the top level, with their buttons following the car shown; Play behind
// the loading overlay; and a damaged store that still opens on defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/core/CarManager.h"
#include "game/core/GameData.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/LoadingView.h"
#include "tests/game/ui/GarageFixture.h"

namespace {

using engine::PlayerPrefs;

// These tests work the garage screen as a player would: they fill the store, open the garage, tap
// buttons by name, and then compare the texts, the buttons, the car data and the store. The order
// matters, because values meant to be loaded must be in PlayerPrefs before OpenGarage, and
// ToGarage must come before the screen is used. The helpers fetch the view and the paint through
// the presenter's Instance on each call, so they still hold after a test opens the garage again.
class Garage : public garagetest::GarageFixture {
protected:
    CarsView& view() { return *CarsViewPresenter::Instance->GetView(); }
    float Fill(const char* bar) { return view().GetImage(bar)->fillAmount(); }
    engine::Color Paint() {
        return CarsViewPresenter::Instance->lineCarControl->bodyMaterial->GetColor("_DiffuseColor");
    }
    bool LockShown() { return view().objLock->activeInHierarchy(); }
};

TEST_F(Garage, ShowsEachCarOnTheStandAndBrowsingWrapsAtBothEnds) {
    OpenGarage();
    ToGarage();
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::CARSSELECT);
    EXPECT_EQ(TextOf(view(), "txtPlayerCoin"), "1000");
    // Car 0 at levels (0, 0, 0, 0): its numbers and bars filled to 60, 25, 25 and 30 %.
    EXPECT_EQ(TextOf(view(), "txtMaxSpeed"), "120");
    EXPECT_EQ(TextOf(view(), "txtMaxFuel"), "2.5");
    EXPECT_EQ(TextOf(view(), "txtBrake"), "5");
    EXPECT_EQ(TextOf(view(), "txtAcc"), "3");
    // The fills equal 120 / 200, 2.5 / 10, 5 / 20 and 3 / 10.
    EXPECT_FLOAT_EQ(Fill("imgSpeed"), 0.6f);
    EXPECT_FLOAT_EQ(Fill("imgFuel"), 0.25f);
    EXPECT_FLOAT_EQ(Fill("imgBrake"), 0.25f);
    EXPECT_FLOAT_EQ(Fill("imgAcc"), 0.3f);

    struct Shown {
        int id;
        const char* price;
        bool locked;
    };
    // Car 0 is already on the stand, so the first tap shows car 1 and the fourth wraps round to
    // car 0.
    const std::vector<Shown> nextFromFirst = {
        {1, "15000", true}, {2, "20000", true}, {3, "20000", true}, {0, "20000", false}};
    for (const Shown& s : nextFromFirst) {
        ASSERT_TRUE(Tap("btnNextCar"));
        SCOPED_TRACE("car " + std::to_string(s.id));
        EXPECT_EQ(CurrentCar().id, s.id);
        EXPECT_EQ(TextOf(view(), "txtCarCoin"), s.price);
        EXPECT_EQ(LockShown(), s.locked);
        EXPECT_EQ(Interactable(view(), "btnPlay"), !s.locked);
        EXPECT_EQ(Interactable(view(), "btnColor"), !s.locked);
        EXPECT_TRUE(Interactable(view(), "btnUpSpeed")) << "a locked car can be upgraded";
        // One display model on the stand, standing still in the car's own colour.
        engine::GameObject* model = view().CurrCarObj.get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->transform()->parent(), view().CarPos.get());
        EXPECT_TRUE(model->GetComponent<engine::Rigidbody>()->isKinematic());
        // A model left behind by the car shown before would make this 2 or more.
        EXPECT_EQ(view().CarPos->childCount(), 1);
        // The car's id is also the index of its default colour.
        EXPECT_EQ(Paint(), GameData::carColors[static_cast<size_t>(s.id)]);
    }
    // The loop ended on car 0, so one step back has to wrap to id 3, which the caption counts from
    // one as 4.
    ASSERT_TRUE(Tap("btnPreCar"));
    EXPECT_EQ(CurrentCar().id, 3) << "back from the first car to the last";
    EXPECT_EQ(TextOf(view(), "txtCarName"), "CAR 4 / 4");
}

TEST_F(Garage, BuyingNeedsTheWholePriceAndUnlocksTheCarForGood) {
    struct Case {
        int coins;
        const char* tip;
        bool unlocked;
        int left;
    };
    // Car 1 costs 15000: one coin too few changes nothing, and the exact price is enough and
    // leaves 0.
    for (const Case& c :
         {Case{14999, "NOT Enough Coins", false, 14999}, Case{15000, "Unlock Success", true, 0}}) {
        SCOPED_TRACE(c.coins);
        // The services go first, then the store is emptied and refilled, so the next opening reads
        // this wallet and keeps nothing of the case before.
        GameServices::Shutdown();  // a new start with this wallet
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("STR_COINS", c.coins);
        OpenGarage();
        ToGarage();
        ASSERT_TRUE(Tap("btnNextCar"));
        ASSERT_TRUE(Tap("btnBuyCar"));
        EXPECT_EQ(Tip(), c.tip);
        EXPECT_EQ(player().tCoins, c.left);
        EXPECT_EQ(PlayerPrefs::GetInt("STR_COINS", -1), c.left);
        EXPECT_EQ(TextOf(view(), "txtPlayerCoin"), std::to_string(c.left));
        EXPECT_EQ(CurrentCar().locked, !c.unlocked);
        // The stored value is the locked flag, so a bought car reads "false". A refused purchase
        // must not write the key at all, which gives the empty default.
        EXPECT_EQ(PlayerPrefs::GetString("C.active1"), c.unlocked ? "false" : "");
        EXPECT_EQ(LockShown(), !c.unlocked);
        EXPECT_EQ(Interactable(view(), "btnPlay"), c.unlocked);
    }
}

TEST_F(Garage, EachUpgradeCostsAThousandAndRaisesItsStatistic) {
    struct Case {
        const char* button;
        const char* key;
        const char* text;
        const char* shows;
    };
    // The digit that ends each key is the car's id, here 0. One level lifts the speed from 120 to
    // 130, the fuel from 2.5 to 4, the brake from 5 to 8 and the acceleration from 3 to 4.
    const Case cases[] = {{"btnUpSpeed", "INT_SPEEDLEVEL0", "txtMaxSpeed", "130"},
                          {"btnUpFuel", "INT_FUELLEVEL0", "txtMaxFuel", "4"},
                          {"btnUpBrake", "INT_BRAKELEVEL0", "txtBrake", "8"},
                          {"btnUpAcc", "INT_ACCLEVEL0", "txtAcc", "4"}};
    // Exactly four upgrades' worth, so the fifth tap below meets an empty wallet.
    PlayerPrefs::SetInt("STR_COINS", 4000);
    OpenGarage();
    ToGarage();
    int wallet = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Tap(c.button));
        wallet -= CarsViewPresenter::kUpgradePrice;
        EXPECT_EQ(Tip(), "Upgrade Success");
        // The level is in the store right after the tap, without a separate save.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_EQ(TextOf(view(), c.text), c.shows);
        EXPECT_EQ(player().tCoins, wallet);
        EXPECT_EQ(TextOf(view(), "txtPlayerCoin"), std::to_string(wallet));
    }
    ASSERT_TRUE(Tap("btnUpSpeed"));
    EXPECT_EQ(Tip(), "NOT Enough Coins");
    EXPECT_EQ(CurrentCar().speedLevel, 1) << "nothing spent, nothing raised";
}

TEST_F(Garage, AnUpgradeAtTheTopIsRefusedAndItsButtonGoesDark) {
    // One step below the top level, 3. The wallet is left at its default of 1000, which pays for
    // exactly one upgrade.
    PlayerPrefs::SetInt("INT_SPEEDLEVEL0", 2);
    OpenGarage();
    ToGarage();
    ASSERT_TRUE(Tap("btnUpSpeed"));
    EXPECT_EQ(CurrentCar().speedLevel, 3);
    EXPECT_EQ(player().tCoins, 0);
    EXPECT_EQ(Tip(), "Upgrade Success");
    EXPECT_FALSE(Interactable(view(), "btnUpSpeed"));
    EXPECT_EQ(TextOf(view(), "txtMaxSpeed"), "170");

    // With money for five upgrades, the refusal can only come from the level.
    Wallet(5000);
    view().SetButtonInteractable("btnUpSpeed", true);  // as if the scene had left it on
    ASSERT_TRUE(Tap("btnUpSpeed"));
    EXPECT_EQ(Tip(), "Highest Level");
    EXPECT_EQ(CurrentCar().speedLevel, 3);
    // The level is tested before anything is paid, so a refusal at the top costs nothing.
    EXPECT_EQ(player().tCoins, 5000);
}

TEST_F(Garage, UpgradeButtonsFollowTheCarShown) {
    // Only car 1 is at the top, and the key must be set before the garage opens and loads the
    // levels.
    PlayerPrefs::SetInt("INT_BRAKELEVEL1", 3);
    OpenGarage();
    ToGarage();
    EXPECT_TRUE(Interactable(view(), "btnUpBrake"));
    ASSERT_TRUE(Tap("btnNextCar"));
    EXPECT_FALSE(Interactable(view(), "btnUpBrake")) << "car 1's brake is at the top";
    EXPECT_TRUE(Interactable(view(), "btnUpSpeed"));
    // Going back must switch the button on again; code that only ever switched it off would fail
    // here.
    ASSERT_TRUE(Tap("btnPreCar"));
    EXPECT_TRUE(Interactable(view(), "btnUpBrake"));
}

TEST_F(Garage, PlayLoadsTheDrivingSceneAfterOneAndAHalfSecondsOfLoadingOverlay) {
    OpenGarage();
    ToGarage();
    ASSERT_TRUE(Tap("btnPlay"));
    EXPECT_TRUE(LoadingView::Instance->LoadingViewObj->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("isPlayedGameStr", 0), 1) << "the first run ever is recorded";
    // With game time stopped, a wait counted in game time would never end and the scene would
    // never load.
    engine::Time::timeScale(0.0f);  // real time, not game time
    // 85 frames fall just short of the 1.5 s and 90 reach it, at about sixty frames a second.
    Frames(85);
    EXPECT_EQ(ActiveScene(), "Garage");
    Frames(5);
    EXPECT_EQ(ActiveScene(), "Highway");

    // Later runs (here after a restart of the app) still start from the garage.
    CarsViewPresenter::isPlayedGame = -1;
    OpenGarage();
    EXPECT_TRUE(CarsViewPresenter::IsPlayedGame());
    ToGarage();
    ASSERT_TRUE(Tap("btnPlay"));
    Frames(95);
    EXPECT_EQ(ActiveScene(), "Highway");
}

TEST_F(Garage, AWatchedVideoPaysFiveThousandCoinsOnTheGarageScreen) {
    OpenGarage();
    ToGarage();
    // Without an ad network (as here) the SDK grants the reward of a rewarded video at once.
    ASSERT_TRUE(Tap("btnGetFree"));
    // The default wallet of 1000 plus the 5000 paid.
    EXPECT_EQ(player().tCoins, 6000);
    EXPECT_EQ(TextOf(view(), "txtPlayerCoin"), "6000");
    EXPECT_EQ(Tip(), "Got 5000 Coins.");
}

TEST_F(Garage, ADamagedStoreStillOpensTheGarageOnDefaults) {
    PlayerPrefs::SetString("C.active7", "false");  // a car the garage does not have
    PlayerPrefs::SetString("C.active-1", "false");
    // No car has this id, so the garage falls back to car 0.
    PlayerPrefs::SetInt("CarID", 42);
    // Three kinds of bad colour: text where a number belongs, a value that is not a number, and
    // one far above 1. Each sits in a single channel, yet the car must show its whole default
    // colour.
    PlayerPrefs::SetString("CarOK1STR_COLOR_R", "garbage");
    PlayerPrefs::SetFloat("CarOK2STR_COLOR_G", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("CarOK3STR_COLOR_B", 7.5f);
    OpenGarage();
    ToGarage();
    EXPECT_EQ(CurrentCar().id, 0);
    EXPECT_EQ(CarManager::Instance->cars.size(), 4u);
    // Each car is shown twice, so a warning repeated on each showing would be counted four times
    // below instead of twice.
    for (int round = 0; round < 2; ++round) {
        for (int id : {1, 2, 3, 0}) {
            ASSERT_TRUE(Tap("btnNextCar"));
            EXPECT_EQ(Paint(), GameData::carColors[static_cast<size_t>(id)]) << "car " << id;
        }
    }
    EXPECT_EQ(log_.Count("is no colour"), 2) << "cars 2 and 3, once each";
}

}  // namespace

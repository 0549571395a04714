// The garage's settings screen: the colour window previews a swatch on the model, buys it for the
// current car only (2000 coins on every apply) and keeps it across a restart; with too few coins
// the preview stays until the window closes; the settings window switches sound and mirror.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/core/CarManager.h"
#include "game/core/GameData.h"
#include "game/core/GameServices.h"
#include "game/core/SetManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/SetViewPresenter.h"
#include "tests/game/ui/GarageFixture.h"

namespace {

using engine::PlayerPrefs;

// Reads a colour from three places, so that a preview can be told from a purchase: Paint from the
// model's material, Swatch from the button that offers it, and Stored from the preferences.
class Settings : public garagetest::GarageFixture {
protected:
    SetView& view() { return *SetViewPresenter::Instance->GetView(); }
    static engine::Color Paint() {
        return CarsViewPresenter::Instance->lineCarControl->bodyMaterial->GetColor("_DiffuseColor");
    }
    engine::Color Swatch(const char* name) {
        return view().GetButton(name)->gameObject()->GetComponent<engine::Image>()->color();
    }
    // Keys are the car's name followed by the channel, as in CarOK0STR_COLOR_R. A missing channel
    // reads as -1, so a car with nothing stored cannot pass for one painted in a swatch's colour.
    static engine::Color Stored(const char* car) {
        const std::string k(car);
        return {PlayerPrefs::GetFloat(k + "STR_COLOR_R", -1),
                PlayerPrefs::GetFloat(k + "STR_COLOR_G", -1),
                PlayerPrefs::GetFloat(k + "STR_COLOR_B", -1),
                PlayerPrefs::GetFloat(k + "STR_COLOR_A", -1)};
    }
};

TEST_F(Settings, AColourIsPreviewedThenBoughtForTheCurrentCarAndKept) {
    // Exactly enough for two applies at 2000 each: 4000, then 2000, then 0. It is stored before
    // the garage opens, so the player starts with it.
    PlayerPrefs::SetInt("STR_COINS", 4000);
    OpenGarage();
    ToGarage();
    ASSERT_TRUE(Tap("btnColor"));
    EXPECT_TRUE(view().PanelShown());
    EXPECT_TRUE(Shown(view(), "imgColor"));
    EXPECT_FALSE(Shown(view(), "imgSet"));

    // Taken from the button itself, so the expectations follow the prefab if the swatch changes.
    const engine::Color blue = Swatch("btnColor7");
    ASSERT_TRUE(Tap("btnColor7"));
    EXPECT_EQ(Paint(), blue) << "previewed on the model";
    EXPECT_EQ(CarManager::Instance->currentColor, blue);
    // The preview reaches the material and the manager's current colour, but nothing is stored
    // until the apply.
    EXPECT_EQ(PlayerPrefs::HasKey("CarOK0STR_COLOR_R"), false) << "not bought yet";

    ASSERT_TRUE(Tap("btnApplyColor"));
    EXPECT_EQ(Tip(), "Success");
    EXPECT_EQ(player().tCoins, 2000);
    EXPECT_EQ(TextOf(*CarsViewPresenter::Instance->GetView(), "txtPlayerCoin"), "2000");
    EXPECT_EQ(Stored("CarOK0"), blue);
    EXPECT_EQ(CurrentCar().color, blue);
    ASSERT_TRUE(Tap("btnApplyColor"));
    EXPECT_EQ(player().tCoins, 0) << "every apply is charged, the same colour too";

    ASSERT_TRUE(Tap("btnClose2"));
    EXPECT_FALSE(view().PanelShown());
    EXPECT_EQ(Paint(), blue) << "the car wears what was bought";
    EXPECT_FALSE(PlayerPrefs::HasKey("CarOK1STR_COLOR_R")) << "the other cars keep theirs";

    // A new start reads the bought colour back for car 0 and the default for car 1.
    GameServices::Shutdown();
    // Preferences survive the service shutdown, so the blue seen after this can only come from
    // what the purchase stored.
    OpenGarage();
    ToGarage();
    EXPECT_EQ(Paint(), blue);
    ASSERT_TRUE(Tap("btnNextCar"));
    EXPECT_EQ(Paint(), GameData::carColors[1]);
}

TEST_F(Settings, WithTooFewCoinsThePreviewStaysUntilTheWindowCloses) {
    // One coin below the price, the nearest amount that must be refused.
    PlayerPrefs::SetInt("STR_COINS", 1999);
    OpenGarage();
    ToGarage();
    ASSERT_TRUE(Tap("btnColor"));
    ASSERT_TRUE(Tap("btnColor3"));
    const engine::Color yellow = Swatch("btnColor3");
    ASSERT_TRUE(Tap("btnApplyColor"));
    EXPECT_EQ(Tip(), "NOT Enough Coins");
    EXPECT_EQ(player().tCoins, 1999);
    // The refusal takes no coins and does not undo the preview; closing the window is what
    // restores the car's colour on the model and in the manager.
    EXPECT_EQ(Paint(), yellow);
    ASSERT_TRUE(Tap("btnClose2"));
    EXPECT_EQ(Paint(), GameData::carColors[0]) << "the car's own colour again";
    EXPECT_EQ(CarManager::Instance->currentColor, GameData::carColors[0]);
    EXPECT_EQ(CurrentCar().color, GameData::carColors[0]);
}

TEST_F(Settings, TheSettingsWindowSwitchesSoundAtOnceAndTheMirrorForTheNextRun) {
    OpenGarage();
    ToGarage();
    ASSERT_TRUE(Tap("btnSet"));
    EXPECT_TRUE(Shown(view(), "imgSet"));
    EXPECT_FALSE(Shown(view(), "imgColor"));
    EXPECT_EQ(TextOf(view(), "txtSound"), "On");
    EXPECT_EQ(TextOf(view(), "txtMirrors"), "On");

    ASSERT_TRUE(Tap("btnSound"));
    EXPECT_EQ(TextOf(view(), "txtSound"), "Off");
    EXPECT_TRUE(SetManager::Instance->SoundMute());
    // The two settings are stored as text with opposite senses: "true" under Mute means the sound
    // is off, while "false" under STR_MIRRORS means the mirrors are off.
    EXPECT_EQ(PlayerPrefs::GetString("Mute"), "true");
    EXPECT_TRUE(SoundManager::Instance->musicAudioCSource->mute) << "the music goes quiet";

    ASSERT_TRUE(Tap("btnMirrors"));
    EXPECT_EQ(TextOf(view(), "txtMirrors"), "Off");
    EXPECT_EQ(PlayerPrefs::GetString("STR_MIRRORS"), "false");

    ASSERT_TRUE(Tap("btnClose"));
    EXPECT_FALSE(view().PanelShown());
    // Opening the window again shows that the label is filled from the setting and does not fall
    // back to "On".
    ASSERT_TRUE(Tap("btnSet"));
    EXPECT_EQ(TextOf(view(), "txtSound"), "Off") << "as stored";
    // The second tap goes the other way, and the music source must follow it at once as well.
    ASSERT_TRUE(Tap("btnSound"));
    EXPECT_FALSE(SoundManager::Instance->musicAudioCSource->mute);
}

}  // namespace

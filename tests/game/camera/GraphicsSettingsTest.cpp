// The graphics settings and the menu scene's small components: stored choices applied when a
// scene loads (ambient sound, sun shafts, bloom, quality), out-of-range stored levels clamped
// and reported once, the panel storing a switch one frame after it is clicked, the statistics
// panel, the colour picker, the menu's scene load and quit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffects.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/camera/ColorLoader.h"
#include "game/camera/ColorPicker.h"
#include "game/camera/MainMenu.h"
#include "game/camera/Settings.h"
#include "game/camera/SettingsLoader.h"
#include "game/camera/Statistics.h"
#include "tests/game/camera/CameraFixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

/// A scene as the garage and the driving scene carry the loader: the main camera and an ambient
/// sound beside it.
void BuildLoaderScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    GameObject* ambience = GameObject::Create("Ambience");
    auto* source = ambience->AddComponent<engine::AudioSource>();
    // The clip is static because the source holds a bare pointer to it and the scene is built anew
    // on each load. It is 4410 samples at 44100 Hz, a tenth of a second of silence.
    static std::unique_ptr<engine::AudioClip> hum =
        engine::AudioClip::Create("hum", std::vector<std::int16_t>(4410, 0), 1, 44100);
    source->clip = hum.get();
    source->loop = true;
    // The source does not start by itself, so a playing sound proves that the stored choice was
    // applied.
    source->playOnAwake = false;
    auto* loader = GameObject::Create("Graphics")->AddComponent<SettingsLoader>();
    loader->AmbiantSound = source;
}

class GraphicsSettings : public cameratest::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // The base set-up comes first, before the world is used. Registering stores the builder;
        // the objects are made when a test loads Room.
        world().scenes().RegisterScene("Room", BuildLoaderScene);
    }
    // The camera is looked up on each call, as a scene load replaces it. A scene with a tagged
    // main camera must be loaded, because the result of the search is used without a null check.
    static engine::Camera* MainCamera() {
        return GameObject::FindWithTag("MainCamera")->GetComponent<engine::Camera>();
    }
    // An effect that was never added to the camera and one that is there but disabled both count
    // as off.
    template <typename Effect>
    static bool EffectOn() {
        auto* e = MainCamera()->GetComponent<Effect>();
        return e && e->enabled();
    }
};

TEST_F(GraphicsSettings, StoredChoicesAreAppliedWhenASceneLoads) {
    struct Case {
        const char* what;
        // Here -1 means that the key is left out of the store, which differs from storing 0.
        int ambient, shaft, bloom, quality;
        bool playing, shafts, bloomOn;
    };
    // The switches count as on at 3; the rows show 0, 1 and 2 as off. The row with nothing stored
    // comes first, while no other row has set a quality level yet.
    const Case cases[] = {
        {"nothing stored", -1, -1, -1, -1, false, false, false},
        {"all on", 3, 3, 3, 4, true, true, true},
        {"1 is not on", 1, 1, 0, 1, false, false, false},
        {"shafts only", 0, 3, 2, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty store, or a key left out with -1 would still hold the
        // value of the row before.
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : {std::pair{"AmbientSound", c.ambient},
                                         {"Shaft", c.shaft},
                                         {"amplifyColor", c.bloom},
                                         {"Quality", c.quality}}) {
            if (value >= 0) {
                PlayerPrefs::SetInt(key, value);
            }
        }
        Load("Room", 2);
        EXPECT_EQ(GameObject::Find("Ambience")->GetComponent<engine::AudioSource>()->isPlaying(),
                  c.playing);
        EXPECT_EQ(EffectOn<engine::SunShafts>(), c.shafts);
        EXPECT_EQ(EffectOn<engine::Bloom>(), c.bloomOn);
        // Nothing stored keeps the engine's default level ("Good").
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality >= 0 ? c.quality : 3);
    }
}

TEST_F(GraphicsSettings, AStoredLevelThatDoesNotExistIsClampedAndReportedOnce) {
    // One level lies above the range and the other below it, so both ends of the clamping are
    // covered: 99 becomes the last index and -4 becomes 0.
    PlayerPrefs::SetInt("Quality", 99);
    PlayerPrefs::SetInt("Resolution", -4);
    // The second round meets the same bad values again, and the log counts after the loop must
    // still be 1.
    for (int load = 0; load < 2; ++load) {
        Load("Room", 2);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(),
                  static_cast<int>(engine::QualitySettings::names().size()) - 1);
        GameObject* panel = GameObject::Create("Panel");
        auto* settings = panel->AddComponent<Settings>();
        settings->qualityDrop = GameObject::Create("Quality")->AddComponent<engine::Dropdown>();
        settings->resolutionDrop =
            GameObject::Create("Resolution")->AddComponent<engine::Dropdown>();
        Frames(1);
        // The 5 is the last index of six quality names, so a change to the number of levels has to
        // be carried over here.
        EXPECT_EQ(settings->qualityDrop->value(), 5);
        EXPECT_EQ(settings->resolutionDrop->value(), 0);
        EXPECT_EQ(settings->qualityDrop->options().size(), engine::QualitySettings::names().size());
    }
    // Quality is applied by the scene's loader and shown by the panel, in two rounds each, and
    // still leaves a single message.
    EXPECT_EQ(log_.Count("the stored Quality 99 does not exist"), 1);
    EXPECT_EQ(log_.Count("the stored Resolution -4 does not exist"), 1);
}

TEST_F(GraphicsSettings, ThePanelStoresASwitchOneFrameAfterTheClickAndAppliesIt) {
    PlayerPrefs::SetInt("Shaft", 3);
    Load("Room", 2);
    ASSERT_TRUE(EffectOn<engine::SunShafts>());
    GameObject* panel = GameObject::Create("Panel");
    auto* settings = panel->AddComponent<Settings>();
    auto* shaft = GameObject::Create("Shaft")->AddComponent<engine::Toggle>();
    auto* ambient = GameObject::Create("Ambient")->AddComponent<engine::Toggle>();
    auto* quality = GameObject::Create("Quality")->AddComponent<engine::Dropdown>();
    settings->Shaft = shaft;
    settings->AmbientSound = ambient;
    settings->qualityDrop = quality;
    Frames(1);
    EXPECT_TRUE(shaft->isOn()) << "shows the stored choice";
    EXPECT_FALSE(ambient->isOn());

    // The test plays the part of the click: it flips the toggle, then sends the message the panel
    // listens for.
    shaft->isOn(false);
    panel->SendMessage("Set_Shaft");
    EXPECT_EQ(PlayerPrefs::GetInt("Shaft", -1), 3) << "not before the next frame";
    Frames(1);
    // Off is stored as 0 and on as 3, the value that the loader takes as on.
    EXPECT_EQ(PlayerPrefs::GetInt("Shaft", -1), 0);
    EXPECT_FALSE(EffectOn<engine::SunShafts>());

    ambient->isOn(true);
    panel->SendMessage("Set_AmbientSound");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("AmbientSound", -1), 3);
    EXPECT_TRUE(GameObject::Find("Ambience")->GetComponent<engine::AudioSource>()->isPlaying());

    quality->value(2);
    panel->SendMessage("SetQualityLevel");
    // Unlike the switches, the quality level is stored and applied within the call, so no frame
    // runs before these checks.
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

TEST_F(GraphicsSettings, TheGarageOpensTheWindowFromItsScreenAndItsSwitchesAct) {
    PlayerPrefs::SetInt("TotalPassed", 4);
    PlayerPrefs::SetInt("AmbientSound", 3);
    world().scenes().SetBuildList({"Garage", "Highway"});
    Load("Garage");
    ASSERT_TRUE(Tap("btnPlay"));  // the menu leads to the garage screen
    Frames(2);
    auto* settings = GameObject::Find("GraphicsWindow")->GetComponent<Settings>();
    ASSERT_NE(settings, nullptr);
    // The window is an object of its own that gets hidden, while the Settings component is found
    // even though the window is closed.
    EXPECT_FALSE(settings->window->activeSelf());
    auto* ambience = GameObject::Find("Ambience")->GetComponent<engine::AudioSource>();
    ASSERT_NE(ambience, nullptr);
    EXPECT_TRUE(ambience->isPlaying()) << "stored on: the room tone plays";

    ASSERT_TRUE(Tap("Graphics"));
    EXPECT_TRUE(settings->window->activeSelf());
    EXPECT_EQ(GameObject::Find("TotalPassed")->GetComponent<engine::Text>()->text(), "4");
    EXPECT_TRUE(settings->AmbientSound->isOn());
    EXPECT_FALSE(settings->Shaft->isOn());
    EXPECT_EQ(settings->qualityDrop->value(), 3) << "the engine's default level";

    // The two taps go opposite ways: the shafts start off and are turned on, the ambient sound
    // starts on and is turned off.
    ASSERT_TRUE(Tap("ShaftsSwitch"));
    ASSERT_TRUE(Tap("AmbientSwitch"));
    // A switch is stored one frame after its click, so the store must not be read straight after
    // the taps.
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Shaft", -1), 3);
    EXPECT_TRUE(EffectOn<engine::SunShafts>());
    EXPECT_EQ(PlayerPrefs::GetInt("AmbientSound", -1), 0);
    EXPECT_FALSE(ambience->isPlaying());

    ASSERT_TRUE(Tap("GraphicsClose"));
    EXPECT_FALSE(settings->window->activeSelf());
    EXPECT_EQ(log_.Count("Graphics"), 0);
}

TEST_F(GraphicsSettings, TheStatisticsPanelShowsTheCountersAndClampsTheExperienceBar) {
    PlayerPrefs::SetInt("TotalPassed", 7);
    PlayerPrefs::SetInt("TotalFailed", 2);
    PlayerPrefs::SetInt("PassedLevels", 5);
    PlayerPrefs::SetInt("TotalCollisions", 11);
    PlayerPrefs::SetInt("Coins", 340);
    PlayerPrefs::SetInt("LevelXP", 250);
    auto* stats = GameObject::Create("Statistics")->AddComponent<Statistics>();
    // Each call makes a separate text object, so a counter written to the wrong field shows up as
    // a wrong number.
    auto text = [] { return GameObject::Create("Text")->AddComponent<engine::Text>(); };
    stats->TotalPassed = text();
    stats->TotalFailed = text();
    stats->PassedLevels = text();
    stats->TotalCollisions = text();
    stats->TotalScores = text();
    stats->levelXpTXT = text();
    stats->levelXP = GameObject::Create("Bar")->AddComponent<engine::Slider>();
    // The maximum has to be set before the first frame, because the stored 250 is clamped against
    // it when the panel fills in.
    stats->levelXP->maxValue(100);
    Frames(1);
    EXPECT_EQ(stats->TotalPassed->text(), "7");
    EXPECT_EQ(stats->TotalFailed->text(), "2");
    EXPECT_EQ(stats->PassedLevels->text(), "5");
    EXPECT_EQ(stats->TotalCollisions->text(), "11");
    // The scores come from the Coins key and carry a dollar sign, unlike the plain counters above.
    EXPECT_EQ(stats->TotalScores->text(), "340 $");
    EXPECT_FLOAT_EQ(stats->levelXP->value(), 100.0f);
    // The label shows the clamped 100 and not the stored 250, so it agrees with the bar.
    EXPECT_EQ(stats->levelXpTXT->text(), "100");
}

TEST_F(GraphicsSettings, TheColourPickerStoresTheChoiceForTheCurrentCarAndPaintsIt) {
    engine::Material paint(engine::Shader::Find("Lanerunner/Lit"));
    GameObject* car = GameObject::Create("Car");
    car->tag("Player");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(car->transform());
    // The loader keeps a pointer to a material on this function's stack, which is why the car is
    // destroyed before the test ends.
    body->AddComponent<ColorLoader>()->material = &paint;
    auto* picker = GameObject::Create("Picker")->AddComponent<ColorPicker>();
    picker->Colors = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
    // The place of a swatch is the index of its colour, so the third one picks blue. The two empty
    // places must be tolerated.
    picker->swatches = {nullptr, nullptr,
                        GameObject::Create("Swatch")->AddComponent<engine::Button>()};
    PlayerPrefs::SetInt("CarID", 3);
    Frames(1);

    picker->swatches[2]->Press();
    // The key is CarColor followed by the CarID, here CarColor3, and the value is the index 2 and
    // not the colour itself.
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor3", -1), 2);
    // The colour is read from _DiffuseColor if the shader has that property, else from the
    // material's main colour. Both materials use the same shader, so one answer serves for both.
    const bool diffuse = paint.HasProperty("_DiffuseColor");
    EXPECT_EQ(diffuse ? paint.GetColor("_DiffuseColor") : paint.color(), engine::Color::blue());

    // The loader of a car whose colour was chosen paints it when it starts.
    engine::Material other(engine::Shader::Find("Lanerunner/Lit"));
    auto* loader = GameObject::Create("Other")->AddComponent<ColorLoader>();
    loader->material = &other;
    loader->Colors = picker->Colors;
    // This loader is not part of the tagged car, so its number leads it to CarColor3, where the
    // stored 2 selects blue from its own list.
    loader->carNumber = 3;
    Frames(1);
    EXPECT_EQ(diffuse ? other.GetColor("_DiffuseColor") : other.color(), engine::Color::blue());
    // Both objects go before the local materials do, so that no loader is left pointing at a
    // destroyed material.
    engine::Object::DestroyImmediate(car);
    engine::Object::DestroyImmediate(loader->gameObject());
}

TEST_F(GraphicsSettings, TheMenuLoadsASceneByNameShowingItsLoadingPanelOrQuits) {
    world().scenes().RegisterScene("Next", [] { GameObject::Create("NextMarker"); });
    auto* menu = GameObject::Create("Menu")->AddComponent<MainMenu>();
    GameObject* loading = GameObject::Create("Loading");
    loading->SetActive(false);
    menu->Loading = loading;
    menu->levelName = "Next";
    menu->gameObject()->SendMessage("LoadLevel");
    // The panel is checked before a frame runs, since after the next one the new scene is the
    // active one.
    EXPECT_TRUE(loading->activeSelf());
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Next");
    EXPECT_NE(GameObject::Find("NextMarker"), nullptr);

    // The quit request is kept in static state. Clearing it first rules out an older request, and
    // clearing it at the end keeps this one from reaching later tests.
    engine::Application::ResetQuit();
    auto* again = GameObject::Create("Menu")->AddComponent<MainMenu>();
    again->gameObject()->SendMessage("Exit");
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ResetQuit();
}

}  // namespace

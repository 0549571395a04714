// The run flow of GameMgr against the player's car and the driving scene's presenters: filling the
// car, the per-frame bookkeeping and boost, the crash, continuing, retrying and starting a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/core/SetManager.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/OverViewPresenter.h"
#include "tests/game/core/SpineFixture.h"

using engine::GameObject;

namespace {

/// Calls GameUpdate every frame, as the driving scene's bootstrap does.
struct RunDriver : engine::Behaviour {
    // The instance is looked up again each frame, so GameMgr must have been created before the
    // first frame runs.
    void Update() override { GameMgr::Instance->GameUpdate(); }
};

/// A screen as the driving scene holds it: the view on a root, its controls on a panel below.
template <typename View>
View* MakeScreen(const char* name, std::initializer_list<const char*> images,
                 std::initializer_list<const char*> texts) {
    GameObject* root = GameObject::Create(name);
    // The root stays inactive until its controls exist and ViewObject is set, so the view becomes
    // active only with a complete panel.
    root->SetActive(false);
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(root->transform(), false);
    for (const char* image : images) {
        GameObject* go = GameObject::Create(image);
        go->transform()->SetParent(panel->transform(), false);
        go->AddComponent<engine::Image>();
    }
    for (const char* text : texts) {
        GameObject* go = GameObject::Create(text);
        go->transform()->SetParent(panel->transform(), false);
        go->AddComponent<engine::Text>();
    }
    View* view = root->AddComponent<View>();
    view->ViewObject = panel;
    root->SetActive(true);
    return view;
}

/// The driving scene's three result-bearing screens with the controls the run flow fills.
struct Screens {
    // The views are built before the presenter instances are read; Broken hangs below the game
    // panel and starts hidden, so a test can tell when it is shown.
    Screens() {
        game = MakeScreen<GameView>("GameView", {"imgFull"}, {"txtMisson"});
        broken = GameObject::Create("Broken");
        broken->transform()->SetParent(game->ViewObject->transform(), false);
        broken->SetActive(false);
        game->Broken = broken;
        info = MakeScreen<GameInfoView>("GameInfoView", {},
                                        {"txtScore", "txtCurrentSpeed", "txtCurrentGear"});
        over = MakeScreen<OverView>("OverView", {"imgCrashed", "imgOver", "imgCar"},
                                    {"txtScore", "txtCoins", "txtHightScore"});
        gamePresenter = GameViewPresenter::Instance.get();
        infoPresenter = GameInfoViewPresenter::Instance.get();
        overPresenter = OverViewPresenter::Instance.get();
    }
    /// The boost reserve the gauge shows (a full gauge is 10).
    float gauge() const { return game->imgFull->fillAmount() * 10.0f; }
    std::string infoText(const char* name) const { return info->GetText(name)->text(); }
    std::string overText(const char* name) const { return over->GetText(name)->text(); }

    // These pointers own nothing: the objects belong to the world. Dropping Screens leaves the
    // views in the scene, and destroying the views leaves these pointers dangling.
    GameView* game = nullptr;
    GameObject* broken = nullptr;
    GameInfoView* info = nullptr;
    OverView* over = nullptr;
    GameViewPresenter* gamePresenter = nullptr;
    GameInfoViewPresenter* infoPresenter = nullptr;
    OverViewPresenter* overPresenter = nullptr;
};

class RunFlow : public spinetest::SpineFixture {
protected:
    void SetUp() override {
        // The order matters: the base builds the world, the services come next, then the screens,
        // and last the car that is handed to GameMgr.
        SpineFixture::SetUp();
        spinetest::CreateServices();
        screens_ = std::make_unique<Screens>();
        Frames(1);  // the presenters start: the driving screens up, the over screen hidden
        GameObject* go = GameObject::Create("PlayerCar");
        car_ = go->AddComponent<LineCarControl>();
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        car_->Body = body->transform();
        car_->backCamera = GameObject::Create("CameraBack");
        car_->fullAudioSource = go->AddComponent<engine::AudioSource>();
        // The source must stay silent until CarFull starts it, otherwise the isPlaying checks
        // would prove nothing.
        car_->fullAudioSource->playOnAwake = false;
        // One second of mono sound: 8000 samples at 8000 Hz. The fixture owns the clip and the
        // source gets only a pointer; since TearDown destroys the world before the fixture's
        // members go, the clip outlives its user.
        clip_ = engine::AudioClip::Create("dq", std::vector<std::int16_t>(8000, 100), 1, 8000);
        car_->fullAudioSource->clip = clip_.get();
        mgr().lineCarControl = car_;
    }
    GameMgr& mgr() { return *GameMgr::Instance; }

    std::unique_ptr<Screens> screens_;
    LineCarControl* car_ = nullptr;
    std::unique_ptr<engine::AudioClip> clip_;
};

TEST_F(RunFlow, InitPlayerFillsTheCarAndStartsARun) {
    Car& current = *CarManager::Instance->cars[2];
    current.FuelLevel(1);
    current.SpeedLevel(3);
    // InitPlayer takes its figures from currentCar, so the levels are set and the car chosen
    // before the call.
    CarManager::Instance->currentCar = &current;
    SetManager::Instance->UseMirrors(false);
    GameObject* staleMirror = GameObject::Create("OldMirror");
    // A mirror left from an earlier run. Afterwards the list must have one entry, not two, and
    // this object must still be active although mirrors are off: the list is rebuilt, not
    // extended.
    SetManager::Instance->mirrorList.push_back(staleMirror);
    // Leftovers of a previous run, all different from their starting values, so that the checks
    // below prove a reset.
    mgr().score = 35;
    mgr().coins = 98;
    mgr().useFull = true;
    // Thirty frames of 1/60 s move the clock to about half a second, so a startPlayTime left at
    // zero would be noticed.
    Frames(30);

    mgr().InitPlayer();
    EXPECT_FLOAT_EQ(car_->MaxSpeed, 190.0f);
    EXPECT_FLOAT_EQ(car_->Brake, 8.0f);
    EXPECT_FLOAT_EQ(car_->Acc, 4.0f);
    EXPECT_FLOAT_EQ(car_->Fuel, 6.0f);
    // A reserve of 6 fills the gauge to 0.6, which the helper turns back into 6.
    EXPECT_NEAR(screens_->gauge(), 6.0f, 1e-5f);
    ASSERT_EQ(SetManager::Instance->mirrorList.size(), 1u);
    EXPECT_FALSE(car_->backCamera->activeSelf()) << "the stored mirror setting is applied";
    EXPECT_TRUE(staleMirror->activeSelf());
    EXPECT_EQ(mgr().score, 0);
    EXPECT_EQ(mgr().coins, 0);
    EXPECT_FALSE(mgr().useFull);
    EXPECT_FLOAT_EQ(mgr().startPlayTime, engine::Time::time());
}

TEST_F(RunFlow, EveryFrameCopiesSpeedMovesTheScoreTriggerAndDrainsTheBoost) {
    mgr().InitPlayer();
    GameObject* trigger = GameObject::Create("TriggerScore");
    mgr().triggerScoreCar = trigger;
    car_->transform()->position({1.5f, 0.0f, 42.0f});
    // The car's speed is in m/s and the manager's in km/h: 27.75 m/s becomes 99.9. The label must
    // read 99, so the fraction is cut off; rounding would show 100.
    car_->speed = 99.9f / 3.6f;
    car_->m_GearNum = 2;
    // Enough for about three frames, since each one takes 1/60 s, or roughly 0.0167, from the
    // reserve.
    car_->Fuel = 0.05f;
    // The manager's own flag is set directly here; CarFull, tested below, switches the car's flag
    // and its sound.
    mgr().useFull = true;
    GameObject::Create("Driver")->AddComponent<RunDriver>();

    Frames(1);
    EXPECT_FLOAT_EQ(mgr().currentSpeed, 99.9f);
    EXPECT_EQ(screens_->infoText("txtCurrentSpeed"), "99");
    EXPECT_EQ(screens_->infoText("txtCurrentGear"), "3") << "gears are shown from 1";
    EXPECT_EQ(trigger->transform()->position(), (engine::Vector3{1.5f, 0.0f, 42.0f}));
    EXPECT_NEAR(car_->Fuel, 0.05f - 1.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(screens_->gauge(), car_->Fuel, 1e-5f);

    // Four frames have now run. Three take 3/60 = 0.05, which is the whole reserve, and the fourth
    // makes sure that rounding leaves no remainder. The reserve may end slightly below zero, hence
    // the comparison with <=.
    Frames(3);
    EXPECT_LE(car_->Fuel, 0.0f) << "the reserve runs out";
    const float empty = car_->Fuel;
    Frames(2);
    EXPECT_FLOAT_EQ(car_->Fuel, empty) << "an empty reserve is not drained further";
    EXPECT_FLOAT_EQ(screens_->gauge(), 0.0f) << "an overdrawn reserve shows an empty gauge";
}

TEST_F(RunFlow, BoostNeedsAReserve) {
    car_->Fuel = 2.0f;
    // The car's flag and the boost sound switch together, both on and off.
    mgr().CarFull(true);
    EXPECT_TRUE(car_->useFull);
    EXPECT_TRUE(car_->fullAudioSource->isPlaying());
    mgr().CarFull(false);
    EXPECT_FALSE(car_->useFull);
    EXPECT_FALSE(car_->fullAudioSource->isPlaying());

    // Boost is already off at this point, so the checks below show that the call did not turn it
    // on.
    car_->Fuel = 0.0f;
    mgr().CarFull(true);
    EXPECT_FALSE(car_->useFull) << "an empty reserve gives no boost";
    EXPECT_FALSE(car_->fullAudioSource->isPlaying());
}

TEST_F(RunFlow, CrashKeepsTheBestScorePaysFourteenAndShowsTheResult) {
    Player& player = PlayerManager::Instance->player;
    // The rows run in order on one player, so each builds on the last: 40 only equals the record,
    // 41 raises it, and 10 must leave it at 41.
    player.Score(40);
    const struct {
        int score;
        int best;
    } cases[] = {{40, 40}, {41, 41}, {10, 41}};
    // The expected balance is carried along from round to round, growing by 14 with each crash.
    int wallet = player.coins();
    for (const auto& c : cases) {
        // The previous round ended with the driving panels hidden and the over screen up.
        // Restoring them makes the visibility checks test this crash and not the last one.
        screens_->gamePresenter->ShowPanel();
        screens_->infoPresenter->ShowPanel();
        screens_->overPresenter->HidePanel();
        mgr().score = c.score;
        // A counter other than 14 keeps the two amounts apart: 70 is displayed while 14 is paid.
        mgr().coins = 70;
        mgr().CarCollision();
        wallet += 14;
        EXPECT_EQ(player.Score(), c.best) << c.score;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_SCORE"), c.best) << c.score;
        EXPECT_EQ(player.coins(), wallet) << "a fixed 14, not the run's counter";
        // The label carries this run's score even when it is below the record; the last row shows
        // 10 beside a best of 41.
        EXPECT_EQ(screens_->overText("txtScore"), std::to_string(c.score));
        EXPECT_EQ(screens_->overText("txtCoins"), "70")
            << "the over screen shows the run's counter";
        EXPECT_EQ(screens_->overText("txtHightScore"), std::to_string(c.best));
        EXPECT_TRUE(screens_->over->PanelShown());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the over screen freezes the game";
        EXPECT_FALSE(screens_->game->PanelShown());
        EXPECT_FALSE(screens_->info->PanelShown());
    }
}

TEST_F(RunFlow, ContinueResumesTheSameRun) {
    // The crashed state is put together by hand, without CarCollision, so this test depends on the
    // continue step alone.
    mgr().score = 25;
    mgr().coins = 70;
    mgr().over = true;
    // The body is knocked 3 back relative to its car, while the car itself stands at 120.
    // Continuing must clear the local offset and leave the world position, so the run goes on
    // where it stopped.
    car_->Body->localPosition({0.0f, 0.0f, -3.0f});
    car_->transform()->position({0.0f, 0.0f, 120.0f});
    engine::Time::timeScale(0.0f);
    screens_->gamePresenter->ShowBroken(true);
    screens_->gamePresenter->HidePanel();
    screens_->infoPresenter->HidePanel();
    // Starting from OVER means that the PLAY found at the end was set by the call below.
    mgr().GameState(GameState::OVER);

    mgr().CotinueGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(mgr().over);
    EXPECT_EQ(car_->Body->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(car_->transform()->position(), (engine::Vector3{0.0f, 0.0f, 120.0f}));
    EXPECT_EQ(mgr().score, 25);
    EXPECT_EQ(mgr().coins, 70);
    EXPECT_FALSE(screens_->broken->activeSelf());
    EXPECT_TRUE(screens_->game->PanelShown());
    EXPECT_TRUE(screens_->info->PanelShown());
    EXPECT_EQ(mgr().GameState(), GameState::PLAY) << "the driving screen sets PLAY";
}

TEST_F(RunFlow, RetryReloadsTheActiveSceneAndStartGameLoadsTheDrivingScene) {
    // Positions in this list are the build indices: Garage is 0 and Highway is 1, the index
    // checked at the end.
    world().scenes().SetBuildList({"Garage", "Highway"});
    world().scenes().RegisterScene("Garage", [] { GameObject::Create("GarageMarker"); });
    world().scenes().RegisterScene("Highway", [] { GameObject::Create("HighwayMarker"); });
    std::string error;
    ASSERT_TRUE(world().scenes().LoadNow("Highway", error)) << error;
    // The new scene creates a marker with the same name, so finding it by name would prove
    // nothing. This reference turns false once the old object is destroyed.
    engine::Ref<GameObject> before = GameObject::Find("HighwayMarker");
    engine::Time::timeScale(0.0f);

    mgr().Retry();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The time scale is back at once, but the scene change shows only after a frame has run; the
    // same holds for StartGame below.
    Frames(1);
    EXPECT_FALSE(before) << "the scene was loaded afresh";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Highway");

    ASSERT_TRUE(world().scenes().LoadNow("Garage", error)) << error;
    mgr().score = 5;
    mgr().coins = 14;
    mgr().over = true;
    // Moves the clock on so that the start time set by StartGame differs from earlier values.
    Frames(10);
    mgr().StartGame();
    EXPECT_EQ(mgr().score, 0);
    EXPECT_EQ(mgr().coins, 0);
    EXPECT_FALSE(mgr().over);
    EXPECT_FLOAT_EQ(mgr().startPlayTime, engine::Time::time());
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(RunFlow, WithoutTheCarOperationsAreRefusedAndLogged) {
    mgr().lineCarControl = nullptr;
    mgr().InitPlayer();
    mgr().GameUpdate();
    mgr().CarFull(true);
    // One message for each of the three calls; none of them may touch the null car.
    EXPECT_EQ(log_.Count("needs the player's car"), 3);
}

TEST_F(RunFlow, ASceneWithoutScreensStillKeepsTheResult) {
    // Only the helper struct goes here, because its pointers would dangle once the views are
    // destroyed. The screens themselves are removed by the loop.
    screens_.reset();
    for (const char* name : {"GameView", "GameInfoView", "OverView"}) {
        // Immediate destruction is needed since no frame runs before the calls below.
        engine::Object::DestroyImmediate(GameObject::Find(name));
    }
    mgr().InitPlayer();
    mgr().UpdateScore();
    mgr().CarCollision();
    // The default wallet of 1000 plus the 14 for the crash, paid although there is no screen to
    // show it.
    EXPECT_EQ(PlayerManager::Instance->player.coins(), 1014);
}

}  // namespace

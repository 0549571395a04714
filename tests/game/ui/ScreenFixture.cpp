/*
 * Gives each test its own world and resets the process-wide pieces (services, preferences, URL
 * opener, screen size) before and after it, so that one test leaves little behind for the next.
 * Services exist only after a test calls CreateServices. Controls built in code hang under a
 * canvas from MakeCanvas, and Spawn can place shipped prefabs in the same tree. Touches take the
 * player's path: Press finds the control through the UI system, queues a touch at that point and
 * runs a frame to deliver it; Release queues the lift and runs another.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Intents.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"

namespace screentest {

using engine::GameObject;

void ScreenFixture::SetUp() {
    engine::Screen::SetSize(1280, 720);
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    RegisterGameTypes();
    // Services and preferences belong to the process, not to the world, so leftovers are dropped
    // before the new world exists.
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    world_ = std::make_unique<engine::World>();
    engine::InputOptions io;
    io.keyBindings = false;
    input_ = engine::InstallInput(*world_, io);
    ui_ = engine::InstallUi(*world_);
    audio_ = engine::InstallAudio(*world_, {engine::AudioOutput::None});
    // The time scale is static too, and TearDown leaves it alone, so a test that ended paused
    // would slow this one without the reset.
    engine::Time::timeScale(1.0f);
    opener_ = std::make_shared<engine::RecordingUrlOpener>();
    engine::Intents::SetOpener(opener_);
}

void ScreenFixture::TearDown() {
    engine::Intents::SetOpener(nullptr);
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    // The world is emptied while audio, UI and input still exist, and those three go before the
    // world they were installed on.
    world_->Clear();
    audio_.reset();
    ui_.reset();
    input_.reset();
    world_.reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

void ScreenFixture::CreateServices() {
    GameServices::Adopt(std::make_unique<CarManager>());
    GameServices::Adopt(std::make_unique<PlayerManager>());
    GameServices::Adopt(std::make_unique<SetManager>());
    GameServices::Adopt(std::make_unique<GameMgr>());
    GameServices::Adopt(std::make_unique<ResManager>());
}

GameObject* ScreenFixture::MakeCanvas(std::string_view name) {
    GameObject* go = GameObject::Create(std::string(name));
    go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1280, 720});
    scaler->matchWidthOrHeight(0.5f);
    return go;
}

GameObject* ScreenFixture::MakeRect(GameObject* parent, std::string_view name, engine::Rect r) {
    GameObject* go = GameObject::Create(std::string(name));
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With both anchors in one point the size delta is the whole size, so the default rectangle
    // covers x 0 to 100 and y 0 to 60 from the parent's bottom-left corner.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot({0, 0});
    rt->sizeDelta(r.size());
    rt->anchoredPosition(r.position());
    return go;
}

engine::Button* ScreenFixture::MakeButton(GameObject* parent, std::string_view name,
                                          engine::Rect r) {
    GameObject* go = MakeRect(parent, name, r);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

engine::Text* ScreenFixture::MakeText(GameObject* parent, std::string_view name) {
    return MakeRect(parent, name)->AddComponent<engine::Text>();
}

engine::Image* ScreenFixture::MakeImage(GameObject* parent, std::string_view name) {
    return MakeRect(parent, name)->AddComponent<engine::Image>();
}

GameObject* ScreenFixture::Spawn(std::string_view path, GameObject* parent) {
    auto* prefab = world().resources().Load<GameObject>(std::string(path));
    EXPECT_NE(prefab, nullptr) << path;
    // The expectation above records a failure but does not return, so the null has to be caught
    // before the dereference below.
    if (!prefab) {
        return nullptr;
    }
    return world().Instantiate(*prefab, parent ? parent->transform() : nullptr);
}

bool ScreenFixture::Press(std::string_view name, int id) {
    Frames(1);  // what was shown since the last frame is laid out and drawn
    engine::Vector2 at;
    if (!ui().LocateButton(name, at)) {
        ADD_FAILURE() << "no visible control " << name;
        return false;
    }
    input().QueueTouchDown(id, at);
    Frames(1);
    return true;
}

void ScreenFixture::Release(int id) {
    input().QueueTouchUp(id);
    Frames(1);
}

bool ScreenFixture::Tap(std::string_view name, int id) {
    // A failed press has queued no touch, so there is nothing to lift.
    if (!Press(name, id)) {
        return false;
    }
    Release(id);
    return true;
}

}  // namespace screentest

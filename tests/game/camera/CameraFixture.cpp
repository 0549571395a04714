/*
 * Builds and tears down the world that camera tests run in, and drives it frame by frame. SetUp
 * clears shared state, then creates the world and the systems installed on it; services, a scene
 * and a renderer are added when a test asks for them. Input helpers queue an event and run a frame
 * so the game can see it. Drawing needs a successful InstallRenderer first, and Pixel reads the
 * copy that the last Draw stored.
 */
#include "tests/game/camera/CameraFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Time.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/camera/MirrorReflection.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "legacy/bridge/BridgeTypes.h"

namespace cameratest {
namespace {

/// One offscreen GL window for the whole run, never closed (closing unloads the driver, whose
/// own leaks the leak checker could then no longer tell apart), or null.
engine::Window* SharedWindow() {
    static engine::Window* window = nullptr;
    static bool tried = false;
    // A failed creation also leaves the pointer null, so a separate flag keeps later calls from
    // trying again.
    if (!tried) {
        tried = true;
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        std::string error;
        window = engine::Window::Create(o, error).release();
    }
    return window;
}

}  // namespace

void CameraFixture::SetUp() {
    engine::Screen::SetSize(1280, 720);
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    RegisterBridgeTypes();
    RegisterGameTypes();
    // Services and preferences outlive a single world, so both are cleared before the new one is
    // created; otherwise an earlier test could affect this one.
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    engine::WorldOptions options;
    options.assetsDir = LR_SOURCE_DIR "/assets";
    world_ = std::make_unique<engine::World>(options);
    physics_ = engine::InstallPhysics(*world_);
    input_ = engine::InstallInput(*world_);
    ui_ = engine::InstallUi(*world_);
    audio_ = engine::InstallAudio(*world_, {engine::AudioOutput::None});
    engine::Time::timeScale(1.0f);
}

void CameraFixture::TearDown() {
    // The scene's objects go first, while the systems they may use still exist. The systems then
    // go in reverse order of installation, and the world they were installed on goes last.
    world_->Clear();
    renderer_.reset();
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    audio_.reset();
    ui_.reset();
    input_.reset();
    physics_.reset();
    world_.reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

void CameraFixture::CreateServices() {
    // Ownership passes to GameServices, so these live until its Shutdown in TearDown rather than
    // until the world is cleared.
    GameServices::Adopt(std::make_unique<CarManager>());
    GameServices::Adopt(std::make_unique<PlayerManager>());
    GameServices::Adopt(std::make_unique<SetManager>());
    GameServices::Adopt(std::make_unique<GameMgr>());
    GameServices::Adopt(std::make_unique<ResManager>());
}

void CameraFixture::Load(const std::string& scene, int frames) {
    std::string error;
    // A failed assertion returns from this helper alone: no frames run, but the calling test
    // carries on unless it checks for the failure.
    ASSERT_TRUE(world().scenes().LoadNow(scene, error)) << error;
    Frames(frames);
}

bool CameraFixture::Tap(std::string_view name) {
    Frames(1);
    engine::Vector2 at;
    if (!ui_->LocateButton(name, at)) {
        ADD_FAILURE() << "no visible control " << name;
        return false;
    }
    // Down and up must carry the same touch id, and the frame between them lets the press be seen
    // before the release.
    input().QueueTouchDown(7, at);
    Frames(1);
    input().QueueTouchUp(7);
    Frames(1);
    return true;
}

void CameraFixture::Key(engine::KeyCode key) {
    input().QueueKey(key, true);
    Frames(1);
    input().QueueKey(key, false);
    Frames(1);
}

bool CameraFixture::InstallRenderer(int w, int h) {
    if (!SharedWindow()) {
        return false;
    }
    // Reached just when a window exists, so a test that skips keeps the screen size from SetUp.
    engine::Screen::SetSize(w, h);
    renderer_ = engine::InstallRenderer(*world_, {nullptr, w, h});
    // Pixel needs this width as the row length of the frame read back.
    width_ = w;
    return renderer_ != nullptr;
}

void CameraFixture::Draw() {
    world_->Frame();
    pixels_ = renderer_->ReadFramePixels();
}

int CameraFixture::DrawCountingReflections() {
    // The counter is a running total shared by all mirrors, so the frame's share is a difference:
    // 12 before and 15 after gives 3.
    const std::int64_t before = MirrorReflection::passesDrawn();
    Draw();
    return static_cast<int>(MirrorReflection::passesDrawn() - before);
}

engine::Color32 CameraFixture::Pixel(int x, int y) const {
    // Rows are stored one after another from the bottom: at width 64, x 3 and y 2 give index 131.
    // An index past the end, as before the first Draw, yields a default colour.
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    return i < pixels_.size() ? pixels_[i] : engine::Color32{};
}

void CameraFixture::Keep(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(LR_SOURCE_DIR) / "build" / "test-shots";
    renderer_->Screenshot((dir / (name + ".png")).string());
}

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    // The bound is inclusive and alpha is ignored: with tolerance 16, red 100 matches 116 but not
    // 117.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

}  // namespace cameratest

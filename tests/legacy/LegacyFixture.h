// LegacyFixture: a world with input and the immediate-mode pass on an 800 x 480 screen (the
// legacy reference frame, so the display's scale is 1), a scratch data folder, the main-thread
// queue drained every frame (web requests complete through it), a recording store opener, and
// the legacy service's statics reset; helpers that write pictures and documents and find what
// the display drew.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Intents.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "legacy/AdsZel.h"
#include "legacy/FileManager.h"
#include "legacy/LegacyTypes.h"
#include "legacy/QuorAds.h"
#include "legacy/QuorCheck.h"
#include "legacy/bridge/AdsIds.h"
#include "legacy/bridge/GameR.h"
#include "legacy/bridge/LegacySettings.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace legacytest {

class LegacyFixture : public lrtest::WorldFixture {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;

    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Application::Configure(std::filesystem::path(LR_SOURCE_DIR) / "assets",
                                       data_.path());
        engine::MainThread::SetMainThread();
        engine::MainThread::Clear();
        world().AddSystem(&queue_);
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        RegisterLegacyTypes();
        engine::InputOptions io;
        io.keyBindings = false;
        input_ = engine::InstallInput(world(), io);
        ui_ = engine::InstallUi(world());
        engine::Intents::SetOpener(opener_);
        Settings({});
        AdsZel::ResetAll();
        GameR::gameState = GameStateQuor::MENU;
    }
    void TearDown() override {
        world_.reset();
        ui_.reset();
        input_.reset();
        engine::MainThread::Clear();
        engine::Intents::SetOpener(nullptr);
        LegacySettings::Install(std::nullopt);
        AdsIds::Reset();
        AdsZel::ResetAll();
        GameR::gameState = GameStateQuor::NONE;
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    /// Installs the legacy settings (no endpoint unless `server` is given).
    static void Settings(std::string server) {
        LegacySettings s;
        s.server = std::move(server);
        s.packageName = "io.lanerunner.game";
        s.timeout = std::chrono::milliseconds(3000);
        LegacySettings::Install(s);
        AdsIds::Reset();
    }

    /// A PNG of `w` x `h` pixels.
    static std::string Png(int w, int h) {
        engine::Texture2D t(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                t.SetPixel(x, y, engine::Color::green());
            }
        }
        return t.EncodeToPNG();
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Caches a picture as the display would have downloaded it.
    static void CachePicture(const std::string& name, int w, int h) {
        WriteFile(FileManager::PathForFile(name), Png(w, h));
    }

    /// The display, woken as its scene would wake it (with its default and close pictures).
    QuorAds* PlaceDisplay() {
        defaultPicture_ = engine::Texture2D::Solid(60, engine::Color::gray(), "default");
        closePicture_ = engine::Texture2D::Solid(45, engine::Color::red(), "close");
        engine::GameObject* go = engine::GameObject::Create("QuorAds");
        go->SetActive(false);
        auto* display = go->AddComponent<QuorAds>();
        display->gameImg = defaultPicture_.get();
        display->gameClose = closePicture_.get();
        go->SetActive(true);
        return display;
    }

    /// Whether the pass drew a quad over `r` (top-left origin, as the display places it).
    bool DrawnAt(engine::Rect r) {
        const auto& v = ui_->drawList().vertices();
        const engine::Vector2 low{r.x, kHeight - r.y - r.height};
        const engine::Vector2 high{r.x + r.width, kHeight - r.y};
        for (size_t i = 0; i + 4 <= v.size(); i += 4) {
            if (v[i].position == low && v[i + 2].position == high) {
                return true;
            }
        }
        return false;
    }
    /// A tap at `p` (top-left origin).
    void Tap(engine::Vector2 p) {
        input_->state().QueueTouchDown(0, {p.x, kHeight - p.y});
        Frames(1);
        input_->state().QueueTouchUp(0);
        Frames(1);
    }

    struct QueueDrain final : engine::EngineSystem {
        void BeginFrame() override { engine::MainThread::RunPending(); }
    };

    lrtest::TempDir data_{"lr-legacy"};
    QueueDrain queue_;
    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::shared_ptr<engine::RecordingUrlOpener> opener_ =
        std::make_shared<engine::RecordingUrlOpener>();
    std::unique_ptr<engine::Texture2D> defaultPicture_;
    std::unique_ptr<engine::Texture2D> closePicture_;
};

/// A document with the given children of "game".
inline std::string Game(const std::string& children) {
    return "<game>" + children + "</game>";
}

/// One "ad" entry.
inline std::string Ad(int adtype, const std::string& package, const std::string& filename,
                      const std::string& extra = "") {
    return "<ad><adtype>" + std::to_string(adtype) + "</adtype><name>" + package +
           "</name><package>" + package + "</package><img>http://127.0.0.1:9/" + filename +
           "</img><filename>" + filename + "</filename>" + extra + "</ad>";
}

}  // namespace legacytest

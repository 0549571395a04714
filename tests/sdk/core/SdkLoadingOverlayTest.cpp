// The loading overlay as a player meets it: made from its resource on first Show, counting
// down on real time while the game is paused, closed by taps on its full-screen button, kept
// across scene loads; and drawn (offscreen GL) for a look at it.
#include "sdk/core/SdkLoading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/core/RegisterSdkCoreTypes.h"
#include "tests/engine/ui/UiFixture.h"

namespace BriskSDK {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kTip = "No ad available, please try again later";

class SdkLoadingOverlayTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::RegisterRenderTypes();
        RegisterSdkCoreTypes();
    }
    void TearDown() override {
        engine::Time::timeScale(1.0f);
        UiFixture::TearDown();
    }
    float Since(float start) const { return engine::Time::realtimeSinceStartup() - start; }
    engine::Text* Label() const { return SdkLoading::Instance->txtLoading(); }
    bool Shown() const {
        return SdkLoading::Instance && SdkLoading::Instance->gameObject()->activeSelf();
    }
};

struct OverlayCase {
    const char* name;
    float tapAt;     // seconds after Show; < 0: no tap
    float hideAt;    // seconds after Show; < 0: no Hide
    float actionAt;  // when the action runs; < 0: never
    bool timesOut;
};

TEST_F(SdkLoadingOverlayTest, LoadingForFiveSecondsThenTheTipAndTheActionOnceAtSevenOrOnATap) {
    const OverlayCase cases[] = {
        {"left alone", -1, -1, 7.0f, true},
        {"tap during the count-down", 3.0f, -1, 7.0f, true},
        {"tap after run-out", 5.5f, -1, 5.5f, false},
        {"hidden first", -1, 4.0f, -1, false},
    };
    const engine::Vector2 centre{400, 300};  // over the panel, which lets taps through
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::timeScale(0.0f);  // the game is paused: the overlay runs on real time
        int runs = 0;
        float ranAt = -1;
        const float start = engine::Time::realtimeSinceStartup();
        SdkLoading::Show(kTip, 5.0f, [&] {
            ++runs;
            ranAt = Since(start);
        });
        ASSERT_TRUE(SdkLoading::Instance);
        EXPECT_TRUE(Shown());
        ASSERT_NE(Label(), nullptr);
        EXPECT_EQ(Label()->text(), "Loading...");
        bool tapped = false;
        bool hidden = false;
        bool wasShownAtTap = false;
        while (Since(start) < 9.0f) {
            const float t = Since(start);
            if (c.tapAt >= 0 && !tapped && t >= c.tapAt) {
                tapped = true;
                wasShownAtTap = Shown();
                Tap(0, centre);  // two frames: down, then up (the click)
                continue;
            }
            if (c.hideAt >= 0 && !hidden && t >= c.hideAt) {
                hidden = true;
                SdkLoading::Hide();
            }
            if (Shown() && t > 0.1f && t < 4.9f) {
                EXPECT_EQ(Label()->text(), "Loading...");
            }
            if (Shown() && t > 5.1f) {
                EXPECT_EQ(Label()->text(), kTip);
            }
            Frames(1);
        }
        if (c.tapAt >= 0) {
            EXPECT_TRUE(wasShownAtTap);
        }
        EXPECT_EQ(runs, c.actionAt < 0 ? 0 : 1);
        if (c.actionAt >= 0) {
            EXPECT_NEAR(ranAt, c.actionAt, 3 * kFrame);
        }
        EXPECT_FALSE(Shown());
        EXPECT_EQ(SdkLoading::IsTimeOut(), c.timesOut);
    }
}

TEST_F(SdkLoadingOverlayTest, OneOverlayFromTheResourceKeptAcrossSceneLoadsWithAClockwiseSpinner) {
    SdkLoading::Show(kTip, 1.0f, nullptr);
    SdkLoading* first = SdkLoading::Instance.get();
    ASSERT_NE(first, nullptr);
    engine::GameObject* go = first->gameObject();
    EXPECT_EQ(go->name(), "SdkLoading");
    ASSERT_NE(go->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_GE(go->GetComponent<engine::Canvas>()->sortingOrder(), 10000);  // above the game's UI
    EXPECT_NE(go->GetComponentInChildren<engine::Button>(), nullptr);
    ASSERT_NE(first->loadAni(), nullptr);
    EXPECT_EQ(first->loadAni()->gameObject()->name(), "ImgLoad");
    ASSERT_NE(first->txtLoading(), nullptr);

    Frames(30);  // half a second: a quarter turn, clockwise (negative about the view axis)
    float angle = first->loadAni()->localEulerAngles().z;
    angle = angle > 180.0f ? angle - 360.0f : angle;
    EXPECT_NEAR(angle, -90.0f, 2.0f);

    int runs = 0;
    world().scenes().RegisterScene("Next", [] { engine::GameObject::Create("Road"); });
    engine::SceneManager::LoadScene("Next");
    Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Next");
    EXPECT_EQ(SdkLoading::Instance.get(), first);
    EXPECT_TRUE(Shown());

    // A second Show restarts the same overlay with fresh values, even after a time-out.
    Frames(150);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(SdkLoading::IsTimeOut());
    SdkLoading::Show(kTip, 5.0f, [&] { ++runs; });
    EXPECT_EQ(SdkLoading::Instance.get(), first);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(SdkLoading::IsTimeOut());
    EXPECT_EQ(Label()->text(), "Loading...");
    world().RunSeconds(7.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SdkLoadingOverlayTest, AnActionThatShowsAgainKeepsTheOverlayUp) {
    int runs = 0;
    SdkLoading::Show(kTip, 0.5f, [&] {
        ++runs;
        SdkLoading::Show("Still nothing", 0.5f, [&] { ++runs; });
    });
    world().RunSeconds(2.6);  // the first time-out: its action shows the overlay again
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label()->text(), "Loading...");
    world().RunSeconds(2.6);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(Shown());
}

// A broken install: the flow that waits for the action still goes on.
class SdkLoadingWithoutResource : public lrtest::WorldFixture {
protected:
    void SetUp() override {
        engine::WorldOptions o;
        o.assetsDir = (std::filesystem::temp_directory_path() / "lr-no-assets").string();
        world_ = std::make_unique<engine::World>(o);
        RegisterSdkCoreTypes();
    }
};

TEST_F(SdkLoadingWithoutResource, TimesOutAndRunsTheActionWithALogLine) {
    int runs = 0;
    SdkLoading::Show(kTip, 1.0f, [&] { ++runs; });
    ASSERT_TRUE(SdkLoading::Instance);
    EXPECT_EQ(SdkLoading::Instance->txtLoading(), nullptr);
    world().RunSeconds(3.1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(SdkLoading::IsTimeOut());
    EXPECT_TRUE(log_.Contains("SdkLoading"));
}

// One offscreen GL window for the run, never closed (the driver's own leaks stay suppressed).
engine::Window* SharedWindow() {
    static engine::Window* window = [] {
        std::string error;
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        return engine::Window::Create(o, error).release();
    }();
    return window;
}

TEST_F(SdkLoadingOverlayTest, DrawnOverTheGameDimmedWithTheTextAndTheSpinner) {
    if (SharedWindow() == nullptr) {
        GTEST_SKIP() << "No OpenGL context";
    }
    constexpr int kW = 1280;
    constexpr int kH = 720;
    engine::Screen::SetSize(kW, kH);
    auto renderer = engine::InstallRenderer(world(), {nullptr, kW, kH});
    ASSERT_TRUE(renderer);
    // The game's own screen: a white panel under the overlay.
    MakeImage(MakeCanvas(), "imgGame", {0, 0, kW, kH})->color(engine::Color::white());
    SdkLoading::Show(kTip, 5.0f, nullptr);
    Frames(20);
    const std::filesystem::path shots =
        std::filesystem::path(LR_SOURCE_DIR) / "build" / "test-shots";
    std::filesystem::create_directories(shots);
    renderer->Screenshot((shots / "sdk-loading.png").string());
    std::vector<engine::Color32> px = renderer->ReadFramePixels();
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * kW + x]; };
    // The game shows through the dimmed backdrop; the panel is dark.
    EXPECT_NEAR(at(40, 40).r, 102, 12);
    EXPECT_LT(at(kW / 2 - 120, kH / 2 - 80).r, 50);
    // Text pixels (light) in the text box, and the spinner's blue arc around its centre.
    int text = 0;
    for (int y = kH / 2 - 88; y < kH / 2 - 32; ++y) {
        for (int x = kW / 2 - 120; x < kW / 2 + 120; ++x) {
            text += at(x, y).r > 180 ? 1 : 0;
        }
    }
    EXPECT_GT(text, 150);
    int arc = 0;
    for (int y = kH / 2 - 26; y < kH / 2 + 74; ++y) {
        for (int x = kW / 2 - 50; x < kW / 2 + 50; ++x) {
            const engine::Color32 c = at(x, y);
            arc += c.b > 200 && c.r < 140 ? 1 : 0;
        }
    }
    EXPECT_GT(arc, 300);
    world().RunSeconds(5.5);
    renderer->Screenshot((shots / "sdk-loading-tip.png").string());
    renderer.reset();
}

}  // namespace
}  // namespace BriskSDK

// Touches that land on the ads stay with the ads: a full-screen ad or a banner strip swallows
// them, whichever of the ad pump and the UI hears the frame's input first, and the game's UI
// beneath hears nothing of them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "services/adnet/AdClientPump.h"
#include "services/adnet/AdOverlay.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/adnet/FakeAdClient.h"

namespace adnet {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// The ad pump made before the UI (its frame work runs first) or after it.
class AdOverlayTouchTest : public lrtest::WorldFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(kW, kH);
        engine::RegisterUiTypes();
        client_ = std::make_shared<FakeAdClient>();
        bool pumpFirst = GetParam();
        if (pumpFirst) {
            pump_ = std::make_unique<AdClientPump>(world(), client_);
        }
        engine::InputOptions io;
        io.keyBindings = false;
        input_ = engine::InstallInput(world(), io);
        ui_ = engine::InstallUi(world());
        if (!pumpFirst) {
            pump_ = std::make_unique<AdClientPump>(world(), client_);
        }
        // A button over the whole screen: every touch the ads let through clicks it.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("btnUnder");
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->sizeDelta({0, 0});
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>()->onClick().AddListener([this] { ++clicks_; });
        Frames(1);
    }
    void TearDown() override {
        pump_.reset();
        ui_.reset();
        input_.reset();
        WorldFixture::TearDown();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // Touches in screen pixels, origin top-left like the overlay's rects; one frame each.
    void Down(int id, engine::Vector2 p) {
        input_->state().QueueTouchDown(id, {p.x, kH - p.y});
        Frames(1);
    }
    void Up(int id) {
        input_->state().QueueTouchUp(id);
        Frames(1);
    }
    void Tap(int id, engine::Vector2 p) {
        Down(id, p);
        Up(id);
    }
    std::shared_ptr<InterstitialAd> ShowInterstitial() {
        auto ad = client_->CreateInterstitialAd("i");
        ad->LoadAd({});
        Frames(1);
        ad->Show();
        return ad;
    }

    std::shared_ptr<FakeAdClient> client_;
    std::unique_ptr<AdClientPump> pump_;
    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    int clicks_ = 0;
};

TEST_P(AdOverlayTouchTest, AFullScreenAdSwallowsEveryTouchItsCloseTapIncluded) {
    Tap(0, {200, 300});
    ASSERT_EQ(clicks_, 1) << "the button is reachable without an ad";

    auto ad = ShowInterstitial();
    ASSERT_TRUE(client_->Overlay().IsShowingFullScreen());
    Down(0, {200, 300});
    EXPECT_FALSE(ui_->eventSystem().IsPointerOverGameObject(0));
    Up(0);
    EXPECT_TRUE(client_->Overlay().IsShowingFullScreen());

    // The close tap ends the ad, and its release lands on the button: still no click.
    engine::Vector2 close = AdOverlay::CloseButtonRect(kW, kH).center();
    Down(1, close);
    EXPECT_FALSE(client_->Overlay().IsShowingFullScreen());
    Up(1);
    EXPECT_EQ(clicks_, 1);

    Tap(0, {200, 300});
    EXPECT_EQ(clicks_, 2) << "once the ad is gone, touches reach the game again";
}

TEST_P(AdOverlayTouchTest, AButtonHeldWhenTheAdOpensIsNotClickedByItsRelease) {
    Down(0, {200, 300});
    auto ad = ShowInterstitial();
    Frames(1);
    Up(0);
    EXPECT_EQ(clicks_, 0);
}

TEST_P(AdOverlayTouchTest, ABannerStripSwallowsTapsOnItOnly) {
    auto banner = client_->CreateBannerView("b", AdSize::Banner, AdPosition::Bottom);
    int opened = 0;
    banner->OnAdOpening.Subscribe([&opened] { ++opened; });
    banner->LoadAd({});
    Frames(1);
    std::vector<AdOverlay::Strip> strips = client_->Overlay().VisibleBanners(kW, kH);
    ASSERT_EQ(strips.size(), 1u);

    Tap(0, strips[0].pixels.center());
    Frames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(clicks_, 0);

    Tap(0, {strips[0].pixels.center().x, strips[0].pixels.y - 20});  // just above the strip
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(opened, 1);

    banner->Hide();
    Tap(0, strips[0].pixels.center());
    EXPECT_EQ(clicks_, 2) << "a hidden banner covers nothing";
}

TEST_P(AdOverlayTouchTest, ThePumpTakesItsBlockerAwayWhenItGoes) {
    ASSERT_NE(ui_->eventSystem().pointerBlocker().target<AdClientPump::UiBlocker>(), nullptr);
    pump_.reset();
    EXPECT_FALSE(ui_->eventSystem().pointerBlocker());
}

INSTANTIATE_TEST_SUITE_P(PumpOrder, AdOverlayTouchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "PumpBeforeUi" : "PumpAfterUi";
                         });

}  // namespace
}  // namespace adnet

// The visible ad: what the pump draws over the game in a real frame (offscreen GL), and the
// taps that reach the overlay through the world's input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "services/adnet/AdClientPump.h"
#include "services/adnet/AdOverlay.h"
#include "services/adnet/AdOverlayPainter.h"
#include "services/adnet/FakeAdClient.h"
#include "tests/support/WorldFixture.h"

using namespace adnet;

namespace {

// One offscreen GL window for the run; never closed (the driver's own leaks stay suppressed).
engine::Window* SharedWindow(std::string& error) {
    static std::string failure;
    static engine::Window* window = [] {
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        return engine::Window::Create(o, failure).release();
    }();
    error = failure;
    return window;
}

class AdOverlayDrawTest : public lrtest::WorldFixture {
protected:
    static constexpr int kW = 160;
    static constexpr int kH = 120;

    void SetUp() override {
        WorldFixture::SetUp();
        client_ = std::make_shared<FakeAdClient>();
        pump_ = std::make_unique<AdClientPump>(world(), client_);
    }
    void TearDown() override {
        pump_.reset();
        renderer_.reset();
        WorldFixture::TearDown();
    }
    bool StartRenderer() {
        std::string error;
        if (!SharedWindow(error)) {
            return false;
        }
        engine::RegisterRenderTypes();
        renderer_ = engine::InstallRenderer(world(), {nullptr, kW, kH});
        return renderer_ != nullptr;
    }
    engine::Color32 Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * kW + x]; }
    void Draw() {
        world().Frame();
        pixels_ = renderer_->ReadFramePixels();
    }

    std::shared_ptr<FakeAdClient> client_;
    std::unique_ptr<AdClientPump> pump_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<engine::Color32> pixels_;
};

TEST_F(AdOverlayDrawTest, FullScreenAdAndBannerAreDrawnOverTheFrame) {
    if (!StartRenderer()) {
        GTEST_SKIP() << "No OpenGL context";
    }
    auto banner = client_->CreateBannerView("b", AdSize::SmartBanner, AdPosition::Bottom);
    banner->LoadAd({});
    Draw();
    Draw();
    EXPECT_GT(Pixel(kW / 2, 10).b, 30);  // the strip along the bottom, over the black frame
    EXPECT_EQ(Pixel(kW / 2, kH - 10).b, 0);

    auto ad = client_->CreateInterstitialAd("i");
    ad->LoadAd({});
    Draw();
    ad->Show();
    Draw();
    EXPECT_GT(Pixel(kW / 2, kH / 2).r, 230);  // the card
    EXPECT_LT(Pixel(2, kH / 2).r, 10);        // the darkened backdrop
    engine::Rect close = AdOverlay::CloseButtonRect(kW, kH);
    // Centre of the close button (a white cross over a dark disc), bottom-left origin.
    engine::Color32 cross =
        Pixel(static_cast<int>(close.center().x), kH - 1 - static_cast<int>(close.center().y));
    EXPECT_GT(cross.r, 200);
    client_->Overlay().PressClose();
    Draw();
    EXPECT_LT(Pixel(kW / 2, kH / 2).r, 10);
}

TEST_F(AdOverlayDrawTest, RewardedCountDownBarFills) {
    auto ad = client_->CreateRewardedAd("r");
    ad->LoadAd({});
    world().RunFrames(1);
    ad->Show();
    auto barFill = [&] {
        std::vector<OverlayQuad> quads;
        AdOverlayPainter::Paint(client_->Overlay(), 1280, 720, quads);
        // The last quads: track, fill, close disc, two cross bars.
        const OverlayQuad& track = quads[quads.size() - 5];
        const OverlayQuad& fill = quads[quads.size() - 4];
        return (fill.corners[2].x - fill.corners[0].x) / (track.corners[2].x - track.corners[0].x);
    };
    EXPECT_NEAR(barFill(), 0.0f, 0.01f);
    world().RunSeconds(2.5);
    EXPECT_NEAR(barFill(), 0.5f, 0.02f);
    world().RunSeconds(3);
    EXPECT_NEAR(barFill(), 1.0f, 0.001f);
}

TEST_F(AdOverlayDrawTest, TapOnTheCloseButtonClosesTheAd) {
    engine::Screen::SetSize(1280, 720);
    auto input = engine::InstallInput(world());
    auto ad = client_->CreateInterstitialAd("i");
    ad->LoadAd({});
    world().RunFrames(1);
    ad->Show();
    ASSERT_TRUE(client_->Overlay().IsShowingFullScreen());
    input->state().QueueTouchDown(0, {100, 100});  // misses the button
    world().RunFrames(2);
    EXPECT_TRUE(client_->Overlay().IsShowingFullScreen());
    engine::Rect close = AdOverlay::CloseButtonRect(1280, 720);
    input->state().QueueTouchUp(0);
    input->state().QueueTouchDown(1, {close.center().x, 720 - close.center().y});
    world().RunFrames(2);
    EXPECT_FALSE(client_->Overlay().IsShowingFullScreen());
    pump_.reset();  // before the input it reads
}

}  // namespace

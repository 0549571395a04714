// The visible ad: what the pump draws over the game in a real frame (offscreen GL), its words,
// and the taps that reach the overlay through the world's input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputManager.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "services/adnet/AdClientPump.h"
#include "services/adnet/AdOverlay.h"
#include "services/adnet/AdOverlayPainter.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/adnet/FakeAdClient.h"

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
    bool StartRenderer(int width = kW, int height = kH) {
        std::string error;
        if (!SharedWindow(error)) {
            return false;
        }
        engine::RegisterRenderTypes();
        engine::Screen::SetSize(width, height);
        renderer_ = engine::InstallRenderer(world(), {nullptr, width, height});
        width_ = width;
        return renderer_ != nullptr;
    }
    engine::Color32 Pixel(int x, int y) const {
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }
    void Draw() {
        world().Frame();
        pixels_ = renderer_->ReadFramePixels();
    }
    /// Dark pixels (glyphs on the light card) in a box of the frame, origin bottom-left.
    int DarkPixels(engine::Rect box) const {
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
                n += Pixel(x, y).r < 140 ? 1 : 0;
            }
        }
        return n;
    }
    /// A horizontal band of the card, `from`..`to` of its height from the bottom, in frame
    /// pixels with the origin bottom-left.
    static engine::Rect CardBand(int w, int h, float from, float to) {
        engine::Rect card = AdOverlayPainter::CardRect(w, h);
        float bottom = static_cast<float>(h) - card.yMax();
        return {card.x + card.width * 0.06f, bottom + card.height * from, card.width * 0.88f,
                card.height * (to - from)};
    }
    void Keep(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(LR_SOURCE_DIR) / "build" / "test-shots";
        std::filesystem::create_directories(dir);
        renderer_->Screenshot((dir / (name + ".png")).string());
    }

    std::shared_ptr<FakeAdClient> client_;
    std::unique_ptr<AdClientPump> pump_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<engine::Color32> pixels_;
    int width_ = kW;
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
    EXPECT_GT(Pixel(28, kH / 2).r, 230);                        // the card, left of its words
    EXPECT_LT(Pixel(2, kH / 2).r, 10);                          // the darkened backdrop
    EXPECT_GT(DarkPixels(CardBand(kW, kH, 0.54f, 0.80f)), 15);  // "Test Ad"
    EXPECT_GT(DarkPixels(CardBand(kW, kH, 0.38f, 0.52f)), 2);   // the unit id "i"
    engine::Rect close = AdOverlay::CloseButtonRect(kW, kH);
    // Centre of the close button (a white cross over a dark disc), bottom-left origin.
    engine::Color32 cross =
        Pixel(static_cast<int>(close.center().x), kH - 1 - static_cast<int>(close.center().y));
    EXPECT_GT(cross.r, 200);
    client_->Overlay().PressClose();
    Draw();
    EXPECT_LT(Pixel(kW / 2, kH / 2).r, 10);
}

TEST_F(AdOverlayDrawTest, HeadlineUnitIdAndCountDownAreReadableOnAPhoneSizedFrame) {
    constexpr int kW2 = 1280;
    constexpr int kH2 = 720;
    if (!StartRenderer(kW2, kH2)) {
        GTEST_SKIP() << "No OpenGL context";
    }
    const std::string unit = "ca-app-pub-3940256099942544/5224354917";
    auto ad = client_->CreateRewardedAd(unit);
    ad->LoadAd({});
    auto banner = client_->CreateBannerView("ca-app-pub-3940256099942544/6300978111",
                                            AdSize::SmartBanner, AdPosition::Bottom);
    banner->LoadAd({});
    Draw();
    Draw();
    Keep("ad-banner");
    ad->Show();
    world().RunSeconds(1.5);
    Draw();
    Keep("ad-rewarded");
    const int title = DarkPixels(CardBand(kW2, kH2, 0.54f, 0.80f));
    const int id = DarkPixels(CardBand(kW2, kH2, 0.38f, 0.52f));
    const int countdown = DarkPixels(CardBand(kW2, kH2, 0.17f, 0.30f));
    EXPECT_GT(title, 1500);
    EXPECT_GT(id, 800);
    EXPECT_GT(countdown, 500);
    EXPECT_LT(title + id + countdown, 60000);  // words, not filled boxes
    // The count-down's words change as it runs out.
    world().RunSeconds(4);
    Draw();
    Keep("ad-rewarded-earned");
    EXPECT_NE(DarkPixels(CardBand(kW2, kH2, 0.17f, 0.30f)), countdown);
    EXPECT_EQ(client_->Overlay().Caption(), unit + "\nReward earned");
}

TEST_F(AdOverlayDrawTest, WordsAreGlyphQuadsOfTheFontInsideTheCardOrNoneWithoutAFont) {
    auto ad = client_->CreateInterstitialAd("i");
    ad->LoadAd({});
    world().RunFrames(1);
    ad->Show();
    std::vector<OverlayQuad> shapes;
    AdOverlayPainter::Paint(client_->Overlay(), 1280, 720, shapes, nullptr);
    for (const OverlayQuad& q : shapes) {
        EXPECT_EQ(q.texture, nullptr);
    }
    std::unique_ptr<engine::Font> font = engine::Font::Builtin();
    std::vector<OverlayQuad> quads;
    AdOverlayPainter::Paint(client_->Overlay(), 1280, 720, quads, font.get());
    // At least "Ad" on the badge, "TestAd" and "i".
    const engine::Rect card = AdOverlayPainter::CardRect(1280, 720);
    int glyphs = 0;
    for (const OverlayQuad& q : quads) {
        if (q.texture == nullptr) {
            continue;
        }
        ++glyphs;
        EXPECT_EQ(q.texture, font->Atlas(12).texture());  // the built-in font has one atlas
        for (const engine::Vector2& c : q.corners) {
            EXPECT_TRUE(card.Contains({c.x, 720 - c.y})) << c.x << "," << c.y;
        }
    }
    EXPECT_GE(glyphs, 2 + 6 + 1);
    EXPECT_EQ(quads.size(), shapes.size() + static_cast<size_t>(glyphs));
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

TEST_F(AdOverlayDrawTest, AnInputScriptClosesTheAdByTheCloseButtonsName) {
    engine::Screen::SetSize(1280, 720);
    engine::RegisterUiTypes();
    auto input = engine::InstallInput(world());
    auto ui = engine::InstallUi(world());
    world().RunFrames(1);  // the pump puts the close button first, the UI's buttons behind it
    ASSERT_NE(input->buttonLocator().target<CloseButtonLocator>(), nullptr);
    engine::Vector2 at;
    EXPECT_FALSE(input->buttonLocator()("btnCloseAd", at));  // no ad up
    auto ad = client_->CreateInterstitialAd("i");
    ad->LoadAd({});
    world().RunFrames(1);
    ad->Show();
    ASSERT_TRUE(input->buttonLocator()("btnCloseAd", at));
    engine::Rect close = AdOverlay::CloseButtonRect(1280, 720);
    EXPECT_FLOAT_EQ(at.x, close.center().x);
    EXPECT_FLOAT_EQ(at.y, 720 - close.center().y);
    EXPECT_FALSE(input->buttonLocator()("btnPause", at));  // asked of the UI: none there
    input->PlayScript(engine::InputScript::Parse(
        R"({"t": 0.5, "type": "tap", "button": "btnCloseAd"})", "close.txt"));
    world().RunSeconds(0.4);
    EXPECT_TRUE(client_->Overlay().IsShowingFullScreen());
    world().RunSeconds(0.2);
    EXPECT_FALSE(client_->Overlay().IsShowingFullScreen());
    pump_.reset();
    EXPECT_EQ(input->buttonLocator().target<CloseButtonLocator>(), nullptr)
        << "the pump gives the input its own locator back";
    ui.reset();
}

}  // namespace

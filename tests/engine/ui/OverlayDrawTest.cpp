// The UI drawn through the renderer's overlay into an offscreen frame: placement (origin at the
// bottom left), colours, a radial gauge, clipping and text. Skips where no GL context exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

constexpr int kW = 160;
constexpr int kH = 120;

/// One offscreen GL window for the run, never closed (closing unloads the driver, whose own
/// small leaks the leak checker's suppressions then could not tell apart).
Window* SharedWindow(std::string& error) {
    static Window* window = nullptr;
    static std::string why;
    static bool tried = false;
    if (!tried) {
        tried = true;
        WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        window = Window::Create(o, why).release();
    }
    error = why;
    return window;
}

class OverlayDraw : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        std::string error;
        if (!SharedWindow(error)) {
            GTEST_SKIP() << "No OpenGL context: " << error;
        }
        engine::Screen::SetSize(kW, kH);
        renderer_ = InstallRenderer(world(), {nullptr, kW, kH});
        ASSERT_TRUE(renderer_);
    }
    void TearDown() override {
        ui_.reset();
        renderer_.reset();
        UiFixture::TearDown();
    }
    void Draw() {
        Frames(1);
        pixels_ = renderer_->ReadFramePixels();
    }
    Color32 Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y * kW + x)]; }

    std::unique_ptr<Renderer> renderer_;
    std::vector<Color32> pixels_;
};

bool Near(Color32 a, Color32 b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) < 12 && d(a.g, b.g) < 12 && d(a.b, b.b) < 12;
}

TEST_F(OverlayDraw, ImagesLandWhereTheirRectanglesAreWithTheirColours) {
    GameObject* canvas = MakeCanvas();
    MakeImage(canvas, "red", {10, 10, 40, 30})->color(Color::red());
    Image* gauge = MakeImage(canvas, "imgFull", {100, 60, 40, 40});
    gauge->color(Color::green());
    gauge->type(ImageType::Filled);
    gauge->fillMethod(FillMethod::Radial360);
    gauge->fillOrigin(FillOrigin::Top360);
    gauge->fillAmount(0.25f);  // the top-right quarter only
    Image* faded = MakeImage(canvas, "faded", {60, 10, 20, 20});
    faded->color(Color::white());
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha(0.0f);
    Draw();
    EXPECT_TRUE(Near(Pixel(20, 20), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(5, 5), Color32{0, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(130, 90), Color32{0, 255, 0, 255}));   // top-right of the gauge
    EXPECT_FALSE(Near(Pixel(110, 70), Color32{0, 255, 0, 255}));  // its bottom-left: empty
    EXPECT_FALSE(Near(Pixel(70, 20), Color32{255, 255, 255, 255}));
}

TEST_F(OverlayDraw, MaskClipsAndTextDraws) {
    GameObject* canvas = MakeCanvas();
    RectTransform* window = MakeRect(canvas, "viewport", {20, 20, 40, 40});
    window->gameObject()->AddComponent<RectMask2D>();
    MakeImage(window->gameObject(), "wide", {-20, 0, 120, 40})->color(Color::blue());
    RectTransform* label = MakeRect(canvas, "txtScore", {80, 20, 80, 60});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text("888");
    text->fontSize(40);
    text->color(Color::white());
    Draw();
    EXPECT_TRUE(Near(Pixel(30, 30), Color32{0, 0, 255, 255}));
    EXPECT_TRUE(Near(Pixel(10, 30), Color32{0, 0, 0, 255}));  // clipped left of the mask
    EXPECT_TRUE(Near(Pixel(70, 30), Color32{0, 0, 0, 255}));  // and right of it
    int lit = 0;
    for (int y = 20; y < 80; ++y) {
        for (int x = 80; x < 160; ++x) {
            lit += Pixel(x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 100);  // the digits are drawn
}

}  // namespace

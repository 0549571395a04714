// The UI drawn through the renderer's overlay into an offscreen frame: placement (origin at the
// bottom left), colours, a radial gauge, clipping and text. Skips where no GL context exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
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

TEST_F(OverlayDraw, APictureIsDecodedInTheBackgroundOnceItsImageIsShownAndNotBefore) {
    auto picture = [](Color c) {
        auto t = std::make_unique<Texture2D>(2, 2);
        EXPECT_TRUE(t->LoadImageOnFirstUse(Texture2D::Solid(16, c, "solid")->EncodeToPNG()));
        return t;
    };
    std::unique_ptr<Texture2D> green = picture(Color::green());
    std::unique_ptr<Texture2D> blue = picture(Color::blue());
    std::unique_ptr<Sprite> greenSprite = Sprite::Create(green.get(), {0, 0, 16, 16}, {0, 0});
    std::unique_ptr<Sprite> blueSprite = Sprite::Create(blue.get(), {0, 0, 16, 16}, {0, 0});
    GameObject* canvas = MakeCanvas();
    Image* hidden = MakeImage(canvas, "hidden", {10, 10, 40, 40});
    hidden->gameObject()->SetActive(false);
    hidden->sprite(greenSprite.get());
    Image* shown = MakeImage(canvas, "shown", {100, 10, 40, 40});
    Draw();
    EXPECT_TRUE(green->decodePending()) << "a hidden screen's picture costs nothing";
    EXPECT_FALSE(green->decodingInBackground());

    hidden->gameObject()->SetActive(true);
    EXPECT_TRUE(green->decodingInBackground()) << "shown: decoding before the next draw";
    shown->sprite(blueSprite.get());
    EXPECT_TRUE(blue->decodingInBackground()) << "a picture given to a shown image, too";
    Draw();
    EXPECT_FALSE(green->decodePending());
    EXPECT_FALSE(blue->decodePending());
    EXPECT_TRUE(Near(Pixel(30, 30), Color32{0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(120, 30), Color32{0, 0, 255, 255}));
    Object::DestroyImmediate(canvas);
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

/// A settings panel as the game builds them — a dimmed backdrop, a scaled canvas, labelled
/// buttons, a sliding toggle in both states, a slider, a dropdown caption, a radial count-down,
/// a grid of level tiles and a turned wheel — drawn at 800 x 480 and kept as a picture.
TEST_F(OverlayDraw, WidgetScreenLooksAsLaidOut) {
    constexpr int W = 800;
    constexpr int H = 480;
    engine::Screen::SetSize(W, H);
    renderer_.reset();
    renderer_ = InstallRenderer(world(), {nullptr, W, H});
    ASSERT_TRUE(renderer_);

    GameObject* canvas = MakeCanvas("SetView");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({400, 240});  // everything below is drawn twice as big
    MakeImage(canvas, "imgBack", {0, 0, 400, 240})->color({0.15f, 0.2f, 0.3f, 1});
    auto label = [&](GameObject* parent, const std::string& name, const std::string& s, int size,
                     TextAnchor a, Color c) {
        RectTransform* rt = MakeRect(parent, name, {0, 0, 0, 0});
        rt->SetAnchors({0, 0}, {1, 1});
        rt->sizeDelta({0, 0});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text(s);
        t->fontSize(size);
        t->alignment(a);
        t->color(c);
        t->raycastTarget(false);
        return t;
    };
    label(MakeRect(canvas, "title", {10, 205, 380, 30})->gameObject(), "txtTitle", "SETTINGS", 20,
          TextAnchor::MiddleCenter, Color::white());

    // Two sliding toggles: on (handle right, green track) and off (handle left).
    for (int i = 0; i < 2; ++i) {
        Image* track = MakeImage(canvas, i == 0 ? "tglSound" : "tglMirror",
                                 {20, 170.0f - 30.0f * static_cast<float>(i), 50, 20});
        track->color(i == 0 ? Color{0.2f, 0.7f, 0.3f, 1} : Color{0.5f, 0.5f, 0.5f, 1});
        auto* toggle = track->gameObject()->AddComponent<Toggle>();
        RectTransform* knob = MakeRect(track->gameObject(), "Handle", {0, 0, 20, 20});
        knob->gameObject()->AddComponent<Image>()->raycastTarget(false);
        toggle->handle(knob);
        toggle->isOn(i == 0);
        label(MakeRect(canvas, "lbl", {80, 170.0f - 30.0f * static_cast<float>(i), 100, 20})
                  ->gameObject(),
              "txt", i == 0 ? "Sound" : "Mirrors", 12, TextAnchor::MiddleLeft, Color::white());
    }
    // A slider at 60 %.
    Image* bar = MakeImage(canvas, "levelXP", {20, 110, 160, 12});
    bar->color({0.3f, 0.3f, 0.3f, 1});
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect(bar->gameObject(), "Fill", {0, 0, 0, 0});
    fill->SetAnchors({0, 0}, {1, 1});
    fill->sizeDelta({0, 0});
    Image* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->color({1.0f, 0.8f, 0.1f, 1});
    fillImage->raycastTarget(false);
    slider->fillRect(fill);
    slider->maxValue(100);
    slider->value(60);
    // A dropdown showing its caption.
    Image* drop = MakeImage(canvas, "qualityDrop", {20, 70, 160, 26});
    auto* dropdown = drop->gameObject()->AddComponent<Dropdown>();
    dropdown->captionText(label(drop->gameObject(), "Label", "", 12, TextAnchor::MiddleCenter,
                                {0.1f, 0.1f, 0.1f, 1}));
    dropdown->AddOptions({"Fastest", "Good", "Fantastic"});
    dropdown->value(2);
    // A button with its label.
    Image* play = MakeImage(canvas, "btnPlay", {20, 20, 160, 36});
    play->color({0.9f, 0.4f, 0.1f, 1});
    play->gameObject()->AddComponent<Button>();
    label(play->gameObject(), "txtPlay", "PLAY", 16, TextAnchor::MiddleCenter, Color::white());
    // A radial count-down at 70 %, from the top, clockwise, with its seconds.
    Image* ring = MakeImage(canvas, "ImgCountDown", {210, 150, 60, 60});
    ring->color({0.2f, 0.6f, 1.0f, 1});
    ring->type(ImageType::Filled);
    ring->fillMethod(FillMethod::Radial360);
    ring->fillOrigin(FillOrigin::Top360);
    ring->fillAmount(0.7f);
    label(ring->gameObject(), "TxtCountDown", "21", 18, TextAnchor::MiddleCenter, Color::white());
    // Ten level tiles in a grid of five columns.
    RectTransform* levels = MakeRect(canvas, "LevelParent", {200, 20, 190, 110});
    auto* grid = levels->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize({32, 32});
    grid->spacing({6, 6});
    grid->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(5);
    for (int i = 0; i < 10; ++i) {
        Image* tile = MakeImage(levels->gameObject(), "Level", {0, 0, 10, 10});
        tile->color(i < 3 ? Color{0.3f, 0.8f, 0.4f, 1} : Color{0.45f, 0.45f, 0.5f, 1});
        label(tile->gameObject(), "txtLevel", std::to_string(i + 1), 14, TextAnchor::MiddleCenter,
              Color::white());
    }
    // A steering wheel turned 30 degrees to the right.
    Image* wheel = MakeImage(canvas, "SteeringWheel", {300, 150, 60, 60});
    wheel->color({0.8f, 0.8f, 0.8f, 1});
    Image* spoke = MakeImage(wheel->gameObject(), "spoke", {26, 0, 8, 60});
    spoke->color({0.1f, 0.1f, 0.1f, 1});
    wheel->rectTransform()->pivot({0.5f, 0.5f});
    wheel->rectTransform()->anchoredPosition({330, 180});
    wheel->transform()->localEulerAngles({0, 0, -30});
    Frames(30);  // the toggles' handles finish sliding
    pixels_ = renderer_->ReadFramePixels();
    auto at = [&](int x, int y) { return pixels_[static_cast<size_t>(y * W + x)]; };

    std::filesystem::path shots = std::filesystem::path(LR_SOURCE_DIR) / "build" / "test-shots";
    std::filesystem::create_directories(shots);
    renderer_->Screenshot((shots / "ui-widgets.png").string());

    // Canvas units are two pixels. The "on" toggle's handle sits at its right end, the "off"
    // one's at its left.
    EXPECT_TRUE(Near(at(2 * 60, 2 * 180), Color32{255, 255, 255, 255}));
    EXPECT_TRUE(Near(at(2 * 30, 2 * 180), Color32{51, 179, 77, 255}));
    EXPECT_TRUE(Near(at(2 * 30, 2 * 150), Color32{255, 255, 255, 255}));
    EXPECT_TRUE(Near(at(2 * 60, 2 * 150), Color32{128, 128, 128, 255}));
    // The slider's fill covers 60 % of the bar.
    EXPECT_TRUE(Near(at(2 * 110, 2 * 116), Color32{255, 204, 26, 255}));
    EXPECT_TRUE(Near(at(2 * 130, 2 * 116), Color32{77, 77, 77, 255}));
    // The gauge lacks the last 30 %, the part just left of its top.
    EXPECT_TRUE(Near(at(2 * 250, 2 * 200), Color32{51, 153, 255, 255}));
    EXPECT_FALSE(Near(at(2 * 230, 2 * 200), Color32{51, 153, 255, 255}));
    // The grid's first tile is at the top left of its area, the sixth below it.
    EXPECT_TRUE(Near(at(2 * 203, 2 * 127), Color32{77, 204, 102, 255}));
    EXPECT_TRUE(Near(at(2 * 203, 2 * 89), Color32{115, 115, 128, 255}));

    // The open dropdown lists its options below itself, over the button, the current one marked.
    dropdown->itemHeight(20);  // three items fit between it and the bottom
    dropdown->Show();
    Frames(1);
    pixels_ = renderer_->ReadFramePixels();
    renderer_->Screenshot((shots / "ui-dropdown-open.png").string());
    EXPECT_TRUE(Near(at(2 * 25, 2 * 40), Color32{242, 242, 242, 255}));  // over the button
    EXPECT_TRUE(Near(at(2 * 25, 2 * 20), Color32{204, 217, 255, 255}));
}

}  // namespace

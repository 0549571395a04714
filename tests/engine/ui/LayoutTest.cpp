// Layout: anchors under two screen sizes with a scaler, world corners, re-parenting with and
// without keeping the world place, moves made by code, and the grid of level tiles.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

class Layout : public UiFixture {
protected:
    /// A HUD made for 800 x 480: a bar stretched along the top, a pause button in the
    /// top-right corner and a centred panel.
    void BuildHud() {
        engine::Screen::SetSize(800, 480);
        canvas = MakeCanvas("HUD");
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->referenceResolution({800, 480});
        scaler->matchWidthOrHeight(1.0f);  // match the height

        bar = MakeRect(canvas, "bar", {});
        bar->SetAnchors({0, 1}, {1, 1});
        bar->pivot({0.5f, 1});
        bar->sizeDelta({-20, 40});  // 10 units in from both sides, 40 high
        bar->anchoredPosition({0, -5});

        pause = MakeRect(canvas, "btnPause", {});
        pause->SetAnchors({1, 1}, {1, 1});
        pause->pivot({1, 1});
        pause->sizeDelta({60, 60});
        pause->anchoredPosition({-10, -50});

        panel = MakeRect(canvas, "panel", {});
        panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        panel->pivot({0.5f, 0.5f});
        panel->sizeDelta({200, 100});
        panel->anchoredPosition({0, 0});
    }
    static Rect Screen(RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    }

    GameObject* canvas = nullptr;
    RectTransform* bar = nullptr;
    RectTransform* pause = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(Layout, AnchorsFollowTheScreenAtTwoSizes) {
    BuildHud();
    struct Size {
        int w, h;
        float scale;
    };
    for (Size s : {Size{800, 480, 1.0f}, Size{1280, 720, 1.5f}}) {
        engine::Screen::SetSize(s.w, s.h);
        Frames(1);
        float W = static_cast<float>(s.w), H = static_cast<float>(s.h), k = s.scale;
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), k);
        EXPECT_EQ(Screen(bar), Rect::MinMax(10 * k, H - 45 * k, W - 10 * k, H - 5 * k)) << s.w;
        EXPECT_EQ(Screen(pause), Rect::MinMax(W - 70 * k, H - 110 * k, W - 10 * k, H - 50 * k))
            << s.w;
        EXPECT_EQ(Screen(panel),
                  Rect::MinMax(W / 2 - 100 * k, H / 2 - 50 * k, W / 2 + 100 * k, H / 2 + 50 * k))
            << s.w;
        EXPECT_FLOAT_EQ(bar->rect().width, W / k - 20);  // the stretched bar's own size
    }
}

TEST_F(Layout, CodeMovesAndReparentingKeepOrFollowTheRectangle) {
    BuildHud();
    Frames(1);
    // Moving the Transform from code moves the anchored position with it (a bobbing label).
    Vector3 p = panel->transform()->localPosition();
    panel->transform()->localPosition({p.x, p.y + 20, 0});
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{0, 20}));
    Frames(1);
    EXPECT_EQ(Screen(panel).y, 240 - 50 + 20);

    // Re-parented into the bar keeping its place: same rectangle on screen.
    Rect before = Screen(panel);
    panel->SetParent(bar->transform(), true);
    Frames(1);
    EXPECT_EQ(Screen(panel), before);
    // Re-parented without keeping it: the anchored values now place it in the new parent.
    panel->SetParent(canvas->transform(), true);
    panel->anchoredPosition({0, 0});
    Frames(1);
    panel->SetParent(bar->transform(), false);
    Frames(1);
    Rect barRect = Screen(bar);
    EXPECT_FLOAT_EQ(Screen(panel).center().x, barRect.center().x);
    EXPECT_FLOAT_EQ(Screen(panel).center().y, barRect.center().y);
    EXPECT_FLOAT_EQ(Screen(panel).width, 200);
}

TEST_F(Layout, ScaledAndRotatedRectanglesReportTheirWorldCorners) {
    BuildHud();
    panel->transform()->localScale({2, 0.5f, 1});
    Frames(1);
    EXPECT_EQ(Screen(panel), Rect::MinMax(200, 215, 600, 265));
    panel->transform()->localScale({1, 1, 1});
    panel->transform()->localEulerAngles({0, 0, 90});
    Frames(1);
    Vector3 c[4];
    panel->GetWorldCorners(c);
    // Bottom-left of the rectangle turns to the bottom-right of the screen box.
    EXPECT_NEAR(c[0].x, 450, 1e-3);
    EXPECT_NEAR(c[0].y, 140, 1e-3);
    EXPECT_TRUE(panel->ContainsWorldPoint({400, 330}));
    EXPECT_FALSE(panel->ContainsWorldPoint({490, 240}));
}

TEST_F(Layout, GridPlacesTilesInRowsFromTheTopLeft) {
    engine::Screen::SetSize(800, 600);
    GameObject* c = MakeCanvas();
    RectTransform* parent = MakeRect(c, "LevelParent", {100, 100, 400, 300});
    auto* grid = parent->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize({100, 80});
    grid->spacing({20, 10});
    grid->padding({10, 10, 5, 5});
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 7; ++i) {
        tiles.push_back(MakeRect(parent->gameObject(), "tile" + std::to_string(i), {0, 0, 1, 1}));
    }
    tiles[2]->gameObject()->SetActive(false);  // hidden tiles leave no hole
    Frames(1);
    // Three columns fit in 400 - 20 padding (100 + 20 + 100 + 20 + 100).
    auto at = [&](int i) { return Screen(tiles[static_cast<size_t>(i)]); };
    EXPECT_EQ(at(0), Rect(110, 400 - 5 - 80, 100, 80));
    EXPECT_EQ(at(1), Rect(230, 315, 100, 80));
    EXPECT_EQ(at(3), Rect(350, 315, 100, 80));
    EXPECT_EQ(at(4), Rect(110, 225, 100, 80));
    EXPECT_EQ(at(6), Rect(350, 225, 100, 80));

    grid->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(2);
    grid->childAlignment(TextAnchor::UpperCenter);
    Frames(1);
    // Two columns centred: 220 wide in 380 leaves 80 each side.
    EXPECT_EQ(at(0).x, 100 + 10 + 80);
    EXPECT_EQ(at(1).x, 100 + 10 + 80 + 120);
    EXPECT_EQ(at(3).y, 400 - 5 - 80 - 90);
}

}  // namespace

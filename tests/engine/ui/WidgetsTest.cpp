// Widgets: the sliding toggle, the slider, the dropdown, tweens on scaled and unscaled time,
// and text layout with the DejaVu font and the built-in fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Font.h"
#include "engine/ui/LinkLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTween.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

// Exercises the ready-made widgets, tweens, text layout and fonts by building each in code,
// feeding it touches or frames, and reading back its value and world rectangle. The tests follow
// one pattern: build, attach a listener where one is needed, run a frame so that the layout
// settles, then act and check. A frame advances time by 1/60 s, so durations below turn into frame
// counts, and a tap uses up two frames of its own. The font tests at the end work on Font and its
// atlases directly, mostly without widgets.
class Widgets : public UiFixture {};

TEST_F(Widgets, SlidingToggleFlipsOnTapAndItsHandleSlidesAcross) {
    GameObject* canvas = MakeCanvas();
    Image* track = MakeImage(canvas, "m_SlidingToggle", {100, 100, 120, 40});
    auto* toggle = track->gameObject()->AddComponent<Toggle>();
    RectTransform* knob = MakeRect(track->gameObject(), "Handle", {0, 0, 40, 40});
    // The knob takes no touches, so a press on it would reach the track, which holds the Toggle.
    knob->gameObject()->AddComponent<Image>()->raycastTarget(false);
    toggle->handle(knob);
    std::vector<bool> heard;
    toggle->onValueChanged().AddListener([&](bool on) { heard.push_back(on); });
    Frames(1);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(knob->WorldRect().xMax(), 220);  // on: at the right end

    // The knob lies at x 180 to 220 while on, so this tap lands on bare track: the whole track
    // flips the toggle.
    Tap(0, {150, 120});
    EXPECT_FALSE(toggle->isOn());
    Frames(3);  // part way
    // The handle's left edge travels from 180 when on to 100 when off. The slide lasts 0.15 s, or
    // nine frames, so a few frames after the tap it must be strictly between the two.
    float mid = knob->WorldRect().xMin();
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 180);
    Frames(10);                                      // 0.15 s in all
    EXPECT_FLOAT_EQ(knob->WorldRect().xMin(), 100);  // off: at the left end
    // Changes the state without calling listeners, so the list still holds just the one false from
    // the tap.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(Widgets, SliderFollowsTheFingerAndClampsItsValue) {
    GameObject* canvas = MakeCanvas();
    Image* bg = MakeImage(canvas, "levelXP", {100, 100, 200, 20});
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect(bg->gameObject(), "Fill", {0, 0, 0, 0});
    // The fill is stretched over the bar with no size of its own, so its width follows the part of
    // the bar the slider gives it.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->sizeDelta({0, 0});
    fill->gameObject()->AddComponent<Image>()->raycastTarget(false);
    slider->fillRect(fill);
    // The maximum is raised before a value is set, because values are clamped to the range in
    // force.
    slider->maxValue(1000);
    slider->wholeNumbers(true);
    float last = -1;
    slider->onValueChanged().AddListener([&](float v) { last = v; });

    slider->value(5000);  // above the maximum shows the maximum
    EXPECT_EQ(slider->value(), 1000);
    Frames(1);
    EXPECT_FLOAT_EQ(fill->WorldRect().width, 200);

    Down(0, {150, 110});  // a quarter along
    // The bar starts at x 100 and is 200 wide: (150 - 100) / 200 of 1000 is 250. The move to x 252
    // gives 152 / 200, or 760, and the fill is then 152 wide.
    EXPECT_EQ(slider->value(), 250);
    Move(0, {252, 110});
    EXPECT_EQ(slider->value(), 760);
    Up(0);
    EXPECT_EQ(last, 760);
    EXPECT_FLOAT_EQ(fill->WorldRect().width, 152);

    slider->interactable(false);
    // Would set 100 if the slider still listened, so an unchanged 760 shows the touch was ignored.
    Tap(0, {120, 110});
    EXPECT_EQ(slider->value(), 760);
}

TEST_F(Widgets, DropdownOpensAListAndPickingAnItemSetsTheValue) {
    GameObject* canvas = MakeCanvas();
    Image* box = MakeImage(canvas, "qualityDrop", {300, 400, 200, 40});
    auto* drop = box->gameObject()->AddComponent<Dropdown>();
    RectTransform* captionRt = MakeRect(box->gameObject(), "Label", {0, 0, 200, 40});
    auto* caption = captionRt->gameObject()->AddComponent<Text>();
    drop->captionText(caption);
    drop->AddOptions({"Low", "Medium", "High"});
    // Set before the listener is attached, so picked stays -1 until an item is really tapped.
    drop->value(1);
    int picked = -1;
    drop->onValueChanged().AddListener([&](int v) { picked = v; });
    Frames(1);
    EXPECT_EQ(caption->text(), "Medium");

    Tap(0, {400, 420});
    ASSERT_TRUE(drop->IsExpanded());
    // Items are 40 high, below the box: "High" is the third.
    Tap(0, {400, 400 - 40 * 2 - 20});
    // The box's lower edge is y 400, so the items span 360 to 400, 320 to 360 and 280 to 320. The
    // tap at y 300 hits the middle of the third, which has index 2.
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(drop->value(), 2);
    EXPECT_EQ(caption->text(), "High");
    // The value and caption are right as soon as the tap ends, while the list is given one more
    // frame to close.
    Frames(1);
    EXPECT_FALSE(drop->IsExpanded());

    // A tap beside the open list closes it without a change.
    Tap(0, {400, 420});
    ASSERT_TRUE(drop->IsExpanded());
    // Lies outside both the box and its list, so it can only dismiss.
    Tap(0, {50, 50});
    Frames(1);
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(drop->value(), 2);
    drop->value(7);
    EXPECT_EQ(drop->value(), 2);  // clamped to the last option
}

TEST_F(Widgets, LinkLabelShowsItsTextAndReportsTaps) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "m_TermsOfService", {0, 0, 200, 30});
    rt->gameObject()->AddComponent<Image>()->color(Color::clear());
    RectTransform* textRt = MakeRect(rt->gameObject(), "Text", {0, 0, 200, 30});
    auto* text = textRt->gameObject()->AddComponent<Text>();
    text->text("resource text");
    auto* link = rt->gameObject()->AddComponent<LinkLabel>();
    // Turns off opening the address but not the click event, so taps can still be counted.
    link->openInBrowser(false);  // no browser in tests
    int taps = 0;
    link->onClick().AddListener([&] { ++taps; });
    link->Set("", "https://example.com/terms");  // an empty text keeps the resource's
    EXPECT_EQ(text->text(), "resource text");
    link->Set("Terms of Service", "https://example.com/terms");
    EXPECT_EQ(text->text(), "Terms of Service");
    Frames(1);
    Tap(0, {100, 15});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(link->url(), "https://example.com/terms");
}

TEST_F(Widgets, TweensRunOnUnscaledTimeWhilePausedAndOnScaledTimeOtherwise) {
    GameObject* canvas = MakeCanvas();
    Image* panel = MakeImage(canvas, "panel", {0, 0, 100, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* badge = MakeImage(canvas, "badge", {200, 200, 50, 50});
    Time::timeScale(0.0f);  // the pause screen is up
    // The last argument picks unscaled time: true here, so the fade runs although the time scale
    // is zero, and false for the pop below, which has to wait.
    UiTween* fade = UiTween::Fade(*panel->gameObject(), 0.0f, 1.0f, 0.5f, true);
    // With a linear ease, half the time gives half the alpha, which the check after 15 frames
    // (0.25 of 0.5 s) depends on.
    fade->ease = UiTween::Ease::Linear;
    UiTween* pop = UiTween::Pop(*badge->gameObject(), 0.5f, 1.0f, 0.5f, false);
    bool done = false;
    fade->onComplete().AddListener([&] { done = true; });
    // The starting value is applied by the call itself, before a frame has run. Without that the
    // panel could show at full strength first.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Frames(15);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 0.5f);  // scaled time stands still
    Frames(15);
    EXPECT_TRUE(done);
    EXPECT_FALSE(fade->isPlaying());
    Time::timeScale(1.0f);
    // The pop has made no progress during the pause, so it needs its full 0.5 s now: 30 frames,
    // and one spare for rounding.
    Frames(31);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(pop->isPlaying());

    // The vector is an offset to start from, not a target. The badge jumps from (200, 200) to
    // (200, -100) and slides back to where it was, in 12 frames plus one spare.
    UiTween* slide = UiTween::Slide(*badge->gameObject(), {0, -300}, 0.2f);
    EXPECT_EQ(badge->rectTransform()->anchoredPosition(), (Vector2{200, -100}));
    Frames(13);
    EXPECT_EQ(badge->rectTransform()->anchoredPosition(), (Vector2{200, 200}));
    EXPECT_FALSE(slide->isPlaying());
}

TEST_F(Widgets, TextWrapsBetweenWordsAndAligns) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "txtMisson", {100, 100, 200, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize(20);
    text->text("MISSION 3");
    Frames(1);
    ASSERT_NE(text->font(), nullptr);
    EXPECT_FALSE(text->font()->builtin());  // DejaVu Sans from fonts-dejavu-core
    // GetMesh hands back a reference, so the count is read before the text is changed.
    const UiMesh& one = text->GetMesh(1.0f);
    EXPECT_EQ(one.quadCount(), 8u);  // the space draws nothing
    float wide = text->preferredWidth();
    EXPECT_GT(wide, 80);
    EXPECT_LT(wide, 140);

    text->text("a few words that will not fit on one line");
    // Measured while the text still wraps at the rectangle's 200 units. Switching to Overflow then
    // gives the height of a single line to compare with.
    float h1 = text->preferredHeight();
    text->horizontalOverflow(HorizontalWrapMode::Overflow);
    float h0 = text->preferredHeight();
    EXPECT_GT(h1, 2 * h0);  // wrapped onto three or more lines

    // Alignment moves the block: right-aligned glyphs end at the right edge.
    text->text("99");
    text->alignment(TextAnchor::MiddleRight);
    const UiMesh& m = text->GetMesh(1.0f);
    // Starts far below any real x, so the first vertex replaces it.
    float right = -1e9f;
    for (const UiVertex& v : m.vertices()) {
        right = std::max(right, v.position.x);
    }
    // The tolerance leaves room for the small gap a glyph may keep at its right side.
    EXPECT_NEAR(right, rt->rect().xMax(), 3.0f);
    text->text("99");  // the same text again rebuilds nothing
    EXPECT_EQ(&text->GetMesh(1.0f), &m);
}

TEST_F(Widgets, BuiltinFontStandsInForAMissingOne) {
    // Must exist before the first load, since the messages are checked afterwards.
    LogCapture log;
    // A font that cannot be read or parsed gives null and a log line, not an exception, so callers
    // have to check the result.
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::FromBytes("not a font at all", "junk"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read /nonexistent/font.ttf"));
    EXPECT_TRUE(log.Contains("junk is not a TrueType font"));

    // A UI whose font cannot be read draws with the built-in one, and says so.
    UiSystem other(world(), {"/nonexistent/Missing.ttf"});
    ASSERT_NE(other.defaultFont(), nullptr);
    EXPECT_TRUE(other.defaultFont()->builtin());
    EXPECT_TRUE(log.Contains("using the built-in bitmap font"));

    std::unique_ptr<Font> font = Font::Builtin();
    const FontAtlas& atlas = font->Atlas(30);
    // Addresses are compared because the sizes must share one atlas object, not two equal ones.
    EXPECT_EQ(&atlas, &font->Atlas(12));  // one atlas for every size
    EXPECT_TRUE(atlas.Find(U'A').visible());
    // A character outside the font's set is drawn as a question mark, so both lookups give the
    // same place in the atlas.
    EXPECT_EQ(atlas.Find(U'\u00E9').uv, atlas.Find(U'?').uv);  // ASCII only
    std::vector<TextLine> lines;
    UiMesh mesh;
    TextLayoutSettings s;
    s.rect = {0, 0, 500, 100};
    // Lays text out straight from an atlas, with no Text component. The 500 unit width leaves room
    // for three characters on one line, giving three quads.
    LayoutText("Hi!", atlas, s, lines, &mesh);
    EXPECT_EQ(mesh.quadCount(), 3u);
}

TEST_F(Widgets, TrueTypeAtlasesHoldEveryGlyphApartInASquareNoLargerThanNeeded) {
    std::unique_ptr<Font> font = Font::LoadDefault(world().assetsDir());
    // LoadDefault falls back to the built-in font. That one has a single ASCII atlas for all
    // sizes, so the checks below would say nothing about TrueType packing.
    if (font->builtin()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    std::vector<char32_t> codes;
    // Both ends of each range are included: 95, 96 and 24 code points, and with the one added
    // after the loop 216 in all. The first pair is spelled out so that the list's element type can
    // be deduced.
    for (const auto& [first, last] : {std::pair{32, 126}, {160, 255}, {0x2010, 0x2027}}) {
        for (int c = first; c <= last; ++c) {
            codes.push_back(static_cast<char32_t>(c));
        }
    }
    codes.push_back(U'\u20AC');
    for (int size : {8, 30, 96, 256}) {
        SCOPED_TRACE(size);
        const FontAtlas& atlas = font->Atlas(size);
        // The width stands for both sides, as the atlas is square. The uv values are fractions of
        // it, so multiplying by side turns them into texels.
        const float side = static_cast<float>(atlas.texture()->width());
        std::vector<Rect> boxes;  // in texels
        float area = 0.0f;
        for (char32_t c : codes) {
            const Glyph& g = atlas.Find(c);
            // Blanks such as the space have no box and would add nothing but empty rectangles.
            if (!g.visible() || g.uv.width <= 0.0f) {
                continue;
            }
            const Rect box{g.uv.x * side, g.uv.y * side, g.uv.width * side, g.uv.height * side};
            EXPECT_GE(box.x, 0.0f);
            EXPECT_GE(box.y, 0.0f);
            EXPECT_LE(box.xMax(), side);
            EXPECT_LE(box.yMax(), side);
            // Shared boxes are kept once. Otherwise a box would be reported as overlapping its own
            // copy, and its area would count twice.
            if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) {
                boxes.push_back(box);  // a code point the font lacks shares '?''s box
                area += box.width * box.height;
            }
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a box with itself.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " and " << j;
            }
        }
        // The glyphs cover over an eighth of the square: its side is not a multiple of what
        // they need (a guess from the size alone gave 30 pixels a square 15 times their area).
        EXPECT_GT(area * 8.0f, side * side) << "side " << side;
    }
}

}  // namespace

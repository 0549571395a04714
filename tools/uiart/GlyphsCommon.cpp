// Pictograms of the menus, the garage and the dialogs, and the placement of any glyph.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/uiart/Effects.h"
#include "tools/uiart/Glyphs.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

// Draws white-box pictograms in a 100-unit square and places any of them at a chosen size, colour
// and opacity. DrawGlyph prepares the context (clean path, opaque source, round caps and joins)
// inside a group, runs the glyph function there and lays the result down, using one closure for
// both the shadow and the visible pass. The glyph functions rely on that prepared state and set no
// colour themselves. Holes are cut between BeginClear and EndClear, a save and restore pair that
// must stay balanced; line settings changed in between are undone, but the current path is not
// part of the saved state.
void BeginClear(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
}

void EndClear(cairo_t* cr) {
    cairo_restore(cr);
}

void DrawGlyph(Art& art, GlyphFn glyph, double cx, double cy, double size, Rgba color,
               bool shadow) {
    // The glyph is drawn opaque into a group, so holes it clears and strokes that overlap never
    // show through, then laid down with the colour's opacity.
    auto shape = [=](cairo_t* c) {
        Saved saved(c);
        // Maps the box so that its middle lands on (cx, cy): for size 20 at (23, 23) the origin
        // moves to 13 and the scale is 0.2, so glyph point 50 falls on 13 + 10 = 23.
        cairo_translate(c, cx - size / 2, cy - size / 2);
        cairo_scale(c, size / 100, size / 100);
        // The group starts transparent, so a glyph's CLEAR removes its own pixels and not the
        // plate already painted underneath.
        cairo_push_group(c);
        // Alpha stays 1 here because color.a is applied once, when the group is painted; using it
        // in both places would turn 0.5 into 0.25.
        cairo_set_source_rgba(c, color.r, color.g, color.b, 1);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        // Saving the state does not save the path, so leftovers from the caller would otherwise
        // join the glyph's first fill or stroke.
        cairo_new_path(c);
        glyph(c);
        cairo_pop_group_to_source(c);
        cairo_paint_with_alpha(c, color.a);
    };
    if (shadow) {
        // Blur and offset grow with the glyph but have floors: size 20 gives max(1.5, 1.0) = 1.5
        // and max(1, 0.6) = 1, size 100 gives 5 and 3. The shadow goes first so that the glyph
        // covers it.
        PaintShadow(art, shape,
                    {std::max(1.5, size * 0.05), 0, std::max(1.0, size * 0.03), palette::kShadow});
    }
    shape(art.cr());
}

namespace glyph {

namespace {

double Rad(double degrees) {
    return degrees * M_PI / 180.0;
}

// Adds a tilted ellipse to the current path without filling it, so several can share one fill. A
// circle of radius rx is squashed by ry / rx (9 / 12 = 0.75 for the note heads), so rx must not be
// zero.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    Saved saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1, ry / rx);
    // Without a new sub-path, cairo_arc would draw a line from the previous point to the start of
    // the ellipse.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
    cairo_close_path(cr);
}

std::vector<Point> StarPoints(double cx, double cy, double outer, double inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36° apart, beginning at -90°, which is straight up because y runs downwards.
        // Even corners take the outer radius, so (50, 17) with outer 13 puts the first tip at (50,
        // 4).
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = (i % 2 == 0) ? outer : inner;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return points;
}

void Speaker(cairo_t* cr) {
    FillRoundedPolygon(cr, {{12, 38}, {30, 38}, {52, 18}, {52, 82}, {30, 62}, {12, 62}}, 3);
}

}  // namespace

void Close(cairo_t* cr) {
    StrokeLine(cr, {{27, 27}, {73, 73}}, 13);
    StrokeLine(cr, {{73, 27}, {27, 73}}, 13);
}

void Back(cairo_t* cr) {
    StrokeLine(cr, {{28, 50}, {78, 50}}, 12);
    StrokeLine(cr, {{50, 25}, {25, 50}, {50, 75}}, 12);
}

void ChevronLeft(cairo_t* cr) {
    StrokeLine(cr, {{62, 18}, {32, 50}, {62, 82}}, 15);
}

void ChevronRight(cairo_t* cr) {
    StrokeLine(cr, {{38, 18}, {68, 50}, {38, 82}}, 15);
}

void Play(cairo_t* cr) {
    FillRoundedPolygon(cr, {{32, 18}, {32, 82}, {84, 50}}, 6);
}

void Cog(cairo_t* cr) {
    const double cx = 50, cy = 50, rOut = 42, rIn = 31;
    cairo_new_path(cr);
    for (int k = 0; k < 8; ++k) {
        double a = Rad(45.0 * k);
        cairo_line_to(cr, cx + rIn * std::cos(a - Rad(15)), cy + rIn * std::sin(a - Rad(15)));
        cairo_line_to(cr, cx + rOut * std::cos(a - Rad(9)), cy + rOut * std::sin(a - Rad(9)));
        cairo_line_to(cr, cx + rOut * std::cos(a + Rad(9)), cy + rOut * std::sin(a + Rad(9)));
        cairo_line_to(cr, cx + rIn * std::cos(a + Rad(15)), cy + rIn * std::sin(a + Rad(15)));
        // Runs along the root circle to the next tooth: a + 30° equals the next tooth's a + 45° -
        // 15°. After the eighth tooth this arrives back at the starting corner, so the outline
        // closes without a seam.
        cairo_arc(cr, cx, cy, rIn, a + Rad(15), a + Rad(30));
    }
    cairo_close_path(cr);
    // Stroking the filled outline rounds the tooth corners through the round join and adds 1.5
    // units all round, taking the outer radius from 42 to 43.5.
    cairo_set_line_width(cr, 3);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    BeginClear(cr);
    Circle(cr, cx, cy, 13);
    cairo_fill(cr);
    EndClear(cr);
}

void SoundOn(cairo_t* cr) {
    Speaker(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 52, 50, 16, Rad(-50), Rad(50));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // cairo_stroke has emptied the path, so this arc starts afresh and is not joined to the first
    // one.
    cairo_arc(cr, 52, 50, 31, Rad(-50), Rad(50));
    cairo_stroke(cr);
}

void SoundOff(cairo_t* cr) {
    Speaker(cr);
    StrokeLine(cr, {{66, 36}, {88, 64}}, 8);
    StrokeLine(cr, {{88, 36}, {66, 64}}, 8);
}

void Music(cairo_t* cr) {
    StrokeLine(cr, {{40, 72}, {40, 26}}, 7);
    StrokeLine(cr, {{78, 64}, {78, 16}}, 7);
    FillRoundedPolygon(cr, {{37, 20}, {81, 10}, {81, 24}, {37, 34}}, 2);
    cairo_new_path(cr);
    Ellipse(cr, 30, 73, 12, 9, -0.35);
    Ellipse(cr, 68, 65, 12, 9, -0.35);
    cairo_fill(cr);
}

void MusicOff(cairo_t* cr) {
    Music(cr);
    BeginClear(cr);
    // Erases a slot wider than the bar that follows: 15 against 7 leaves a gap of 4 units on each
    // side, which keeps the bar readable across the notes. The bar has to come after EndClear or
    // it would be erased too.
    StrokeLine(cr, {{14, 14}, {86, 86}}, 15);
    EndClear(cr);
    StrokeLine(cr, {{14, 14}, {86, 86}}, 7);
}

void Share(cairo_t* cr) {
    StrokeLine(cr, {{30, 50}, {70, 26}}, 7);
    StrokeLine(cr, {{30, 50}, {70, 74}}, 7);
    cairo_new_path(cr);
    Circle(cr, 70, 26, 12);
    Circle(cr, 30, 50, 12);
    Circle(cr, 70, 74, 12);
    cairo_fill(cr);
}

void ThumbUp(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, 14, 44, 16, 40, 4);
    cairo_fill(cr);
    // The hand begins at x = 36 while the cuff ends at 14 + 16 = 30; after the 1.5 units added by
    // the stroke, a 4.5-unit gap still separates them.
    cairo_move_to(cr, 36, 46);
    cairo_line_to(cr, 50, 22);
    cairo_curve_to(cr, 53, 14, 64, 14, 63, 25);
    cairo_line_to(cr, 60, 40);
    cairo_line_to(cr, 78, 40);
    cairo_curve_to(cr, 86, 40, 88, 48, 82, 52);
    cairo_curve_to(cr, 88, 55, 87, 62, 80, 63);
    cairo_curve_to(cr, 85, 67, 83, 73, 77, 73);
    cairo_curve_to(cr, 80, 77, 78, 84, 71, 84);
    cairo_line_to(cr, 36, 84);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 3);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Leaderboard(cairo_t* cr) {
    cairo_new_path(cr);
    // The three bars share a baseline at y = 88 (54 + 34, 34 + 54 and 64 + 24), so a change of
    // height needs a matching change of y.
    RoundedRect(cr, 12, 54, 24, 34, 4);
    RoundedRect(cr, 38, 34, 24, 54, 4);
    RoundedRect(cr, 64, 64, 24, 24, 4);
    cairo_fill(cr);
    FillRoundedPolygon(cr, StarPoints(50, 17, 13, 5.5), 1.5);
}

void Trophy(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 16);
    cairo_line_to(cr, 72, 16);
    cairo_line_to(cr, 72, 34);
    cairo_curve_to(cr, 72, 54, 62, 62, 50, 62);
    cairo_curve_to(cr, 38, 62, 28, 54, 28, 34);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 28, 32, 11, Rad(90), Rad(270));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Runs backwards from 90° through 0° to -90° to get the right half of the circle, mirroring
    // the left handle.
    cairo_arc_negative(cr, 72, 32, 11, Rad(90), Rad(-90));
    cairo_stroke(cr);
    RoundedRect(cr, 45, 60, 10, 14, 1);
    RoundedRect(cr, 32, 72, 36, 12, 3);
    cairo_fill(cr);
}

void FreeCoins(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, 6, 18, 64, 48, 9);
    cairo_fill(cr);
    BeginClear(cr);
    FillRoundedPolygon(cr, {{30, 31}, {30, 53}, {49, 42}}, 2);
    // Clears radius 23 before a disc of radius 18 is drawn, leaving a 5-unit gap between coin and
    // panel. The later hole of radius 13 turns that disc into a rim 5 units wide around the star.
    Circle(cr, 72, 68, 23);
    cairo_fill(cr);
    EndClear(cr);
    Circle(cr, 72, 68, 18);
    cairo_fill(cr);
    BeginClear(cr);
    Circle(cr, 72, 68, 13);
    cairo_fill(cr);
    EndClear(cr);
    FillRoundedPolygon(cr, StarPoints(72, 69, 9, 4), 1);
}

void Garage(cairo_t* cr) {
    FillRoundedPolygon(cr, {{12, 46}, {50, 16}, {88, 46}, {88, 86}, {12, 86}}, 4);
    BeginClear(cr);
    cairo_new_path(cr);
    // Reaches y = 88, two units past the wall's bottom at 86, so that no sliver is left under the
    // doorway. The slats are then drawn into the opening.
    cairo_rectangle(cr, 27, 52, 46, 36);
    cairo_fill(cr);
    EndClear(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 30, 55, 40, 6, 1.5);
    RoundedRect(cr, 30, 64, 40, 6, 1.5);
    RoundedRect(cr, 30, 73, 40, 6, 1.5);
    cairo_fill(cr);
}

void Lock(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 52);
    cairo_line_to(cr, 34, 40);
    // From 180° to 360° the arc passes over the top, as y points down. The legs end at y = 52,
    // inside the body that starts at 48, which hides their ends.
    cairo_arc(cr, 50, 40, 16, M_PI, 2 * M_PI);
    cairo_line_to(cr, 66, 52);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    RoundedRect(cr, 22, 48, 56, 40, 8);
    cairo_fill(cr);
    BeginClear(cr);
    Circle(cr, 50, 63, 6.5);
    RoundedRect(cr, 46.5, 63, 7, 14, 2);
    cairo_fill(cr);
    EndClear(cr);
}

void Star(cairo_t* cr) {
    // The centre sits at 54 because a five-pointed star reaches less far down than up: the top tip
    // is at 54 - 44 = 10 and the lower tips near 54 + 35.6 = 89.6, which balances it in the box.
    FillRoundedPolygon(cr, StarPoints(50, 54, 44, 19), 4);
}

void Plus(cairo_t* cr) {
    StrokeLine(cr, {{50, 20}, {50, 80}}, 16);
    StrokeLine(cr, {{20, 50}, {80, 50}}, 16);
}

void Check(cairo_t* cr) {
    StrokeLine(cr, {{22, 52}, {42, 72}, {80, 30}}, 13);
}

void Drop(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 10);
    cairo_curve_to(cr, 66, 34, 78, 48, 78, 62);
    cairo_curve_to(cr, 78, 78, 66, 90, 50, 90);
    cairo_curve_to(cr, 34, 90, 22, 78, 22, 62);
    cairo_curve_to(cr, 22, 48, 34, 34, 50, 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    BeginClear(cr);
    cairo_arc(cr, 50, 64, 17, Rad(110), Rad(165));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    EndClear(cr);
}

void Exit(cairo_t* cr) {
    // The frame is left open on the right between y = 30 and y = 70, where the arrow passes
    // through.
    StrokeLine(cr, {{56, 30}, {56, 16}, {18, 16}, {18, 84}, {56, 84}, {56, 70}}, 8);
    StrokeLine(cr, {{36, 50}, {84, 50}}, 9);
    StrokeLine(cr, {{70, 36}, {85, 50}, {70, 64}}, 9);
}

void MoreGames(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, 14, 14, 32, 32, 8);
    RoundedRect(cr, 54, 14, 32, 32, 8);
    RoundedRect(cr, 14, 54, 32, 32, 8);
    RoundedRect(cr, 54, 54, 32, 32, 8);
    cairo_fill(cr);
}

void Shield(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 10);
    cairo_line_to(cr, 82, 22);
    cairo_curve_to(cr, 82, 56, 70, 78, 50, 90);
    cairo_curve_to(cr, 30, 78, 18, 56, 18, 22);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    BeginClear(cr);
    StrokeLine(cr, {{36, 50}, {46, 60}, {65, 38}}, 8);
    EndClear(cr);
}

}  // namespace glyph
}  // namespace uiart

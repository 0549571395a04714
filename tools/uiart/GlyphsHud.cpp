// Pictograms of the driving screen: steering arrows, horn, reverse, pause, retry, boost, the five
// camera views, the three control choices and the statistics of the garage.
#include <cmath>

#include "tools/uiart/Glyphs.h"
#include "tools/uiart/Shapes.h"
#include "tools/uiart/Text.h"

namespace uiart::glyph {

namespace {

// Draws the driving pictograms in the same 100-unit box, using the source, caps and joins that the
// caller has prepared. CarRear, ArrowHead and SteeringWheelShape are shared parts: the views from
// behind and the orbit view reuse the car at different scales, and the wheel serves both a camera
// view and a control choice. Paint order carries the design, since a later clear cuts through
// whatever was drawn earlier, and shapes drawn after it stay whole. Angles are in cairo's sense,
// growing clockwise on screen.
double Rad(double degrees) {
    return degrees * M_PI / 180.0;
}

// A car seen from behind, centred on (cx, cy), `s` times its 64-unit-wide drawing.
void CarRear(cairo_t* cr, double cx, double cy, double s) {
    Saved saved(cr);
    cairo_translate(cr, cx, cy);
    // Scaling after the translation keeps (cx, cy) fixed while the car grows around it. The
    // drawing runs from y = -21 to y = 28, so the car hangs slightly lower than its given centre.
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    RoundedRect(cr, -32, -4, 64, 24, 7);
    cairo_fill(cr);
    FillRoundedPolygon(cr, {{-22, -3}, {-16, -21}, {16, -21}, {22, -3}}, 3);
    RoundedRect(cr, -29, 18, 12, 10, 2.5);
    RoundedRect(cr, 17, 18, 12, 10, 2.5);
    cairo_fill(cr);
    // The rear window, lamps and plate are cut as holes, so they must follow the solid body parts.
    BeginClear(cr);
    FillRoundedPolygon(cr, {{-16, -6}, {-12, -16}, {12, -16}, {16, -6}}, 1.5);
    RoundedRect(cr, -28, 3, 12, 6, 2);
    RoundedRect(cr, 16, 3, 12, 6, 2);
    RoundedRect(cr, -7, 10, 14, 5, 1.5);
    cairo_fill(cr);
    EndClear(cr);
}

// An arrowhead at p pointing along the unit vector (tx, ty).
void ArrowHead(cairo_t* cr, double px, double py, double tx, double ty, double length,
               double half) {
    // The normal is the direction turned by 90°. p is the middle of the base, the tip lies
    // `length` ahead and the base is 2 * `half` wide; a direction that is not of unit length would
    // stretch both.
    double nx = -ty;
    double ny = tx;
    FillRoundedPolygon(cr,
                       {{px + tx * length, py + ty * length},
                        {px + nx * half, py + ny * half},
                        {px - nx * half, py - ny * half}},
                       1.5);
}

void SteeringWheelShape(cairo_t* cr, double cx, double cy, double r, double rim) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The stroke is centred on r, so the wheel reaches r + rim / 2: radius 36 with rim 10 extends
    // to 41.
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r * 0.3);
    cairo_fill(cr);
    double spoke = rim * 0.9;
    // The side spokes end slightly lower at the rim than at the hub, by 0.06 r, or about 2.2 units
    // for r = 36.
    StrokeLine(cr, {{cx - r, cy + r * 0.06}, {cx - r * 0.3, cy}}, spoke);
    StrokeLine(cr, {{cx + r * 0.3, cy}, {cx + r, cy + r * 0.06}}, spoke);
    StrokeLine(cr, {{cx, cy + r * 0.3}, {cx, cy + r}}, spoke);
}

}  // namespace

void ArrowLeft(cairo_t* cr) {
    FillRoundedPolygon(cr, {{24, 50}, {70, 20}, {70, 80}}, 6);
}

void ArrowRight(cairo_t* cr) {
    FillRoundedPolygon(cr, {{76, 50}, {30, 20}, {30, 80}}, 6);
}

void Horn(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 42);
    cairo_line_to(cr, 34, 42);
    cairo_curve_to(cr, 44, 42, 52, 28, 62, 20);
    cairo_line_to(cr, 62, 80);
    cairo_curve_to(cr, 52, 72, 44, 58, 34, 58);
    cairo_line_to(cr, 14, 58);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 5);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    StrokeLine(cr, {{74, 34}, {86, 26}}, 6);
    StrokeLine(cr, {{76, 50}, {90, 50}}, 6);
    StrokeLine(cr, {{74, 66}, {86, 74}}, 6);
}

void LetterR(cairo_t* cr) {
    // The font has to be chosen before the text path is built, because the glyph outlines and
    // their centring depend on it.
    UseFont(cr, Font::Bold, 78);
    cairo_new_path(cr);
    CenteredTextPath(cr, "R", 50, 50);
    cairo_fill(cr);
}

void Pause(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, 27, 22, 16, 56, 4);
    RoundedRect(cr, 57, 22, 16, 56, 4);
    cairo_fill(cr);
}

void Retry(cairo_t* cr) {
    double cx = 50, cy = 53, r = 28;
    // A sweep of 272° clockwise from the upper right, round the bottom, to the upper left, leaving
    // 88° open at the top for the arrowhead.
    double a0 = Rad(-40), a1 = Rad(232);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_set_line_width(cr, 11);
    // Butt caps stop the stroke exactly at both angles; a round cap would add 5.5 units at the end
    // where the arrowhead sits. The tail gets its rounding from a separate circle of that radius.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double px = cx + r * std::cos(a1), py = cy + r * std::sin(a1);
    // (-sin, cos) is the unit tangent for growing angles. At 232° it is about (0.79, -0.62), so
    // the head points right and up, continuing the sweep.
    ArrowHead(cr, px, py, -std::sin(a1), std::cos(a1), 15, 14);
    // Round off the tail end of the arc.
    Circle(cr, cx + r * std::cos(a0), cy + r * std::sin(a0), 5.5);
    cairo_fill(cr);
}

void Flame(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 8);
    cairo_curve_to(cr, 64, 28, 80, 40, 78, 62);
    cairo_curve_to(cr, 76, 80, 64, 92, 50, 92);
    cairo_curve_to(cr, 34, 92, 22, 80, 22, 64);
    cairo_curve_to(cr, 22, 52, 30, 42, 35, 34);
    cairo_curve_to(cr, 37, 44, 41, 50, 46, 52);
    cairo_curve_to(cr, 44, 38, 44, 22, 52, 8);
    cairo_close_path(cr);
    cairo_fill(cr);
    BeginClear(cr);
    // The fill above emptied the path, so the inner flame stands alone here. Its bottom at 86
    // leaves 6 units of the outer flame, which ends at 92.
    cairo_move_to(cr, 51, 50);
    cairo_curve_to(cr, 59, 60, 64, 67, 63, 76);
    cairo_curve_to(cr, 62, 83, 56, 86, 50, 86);
    cairo_curve_to(cr, 43, 86, 38, 81, 38, 74);
    cairo_curve_to(cr, 38, 66, 45, 61, 51, 50);
    cairo_close_path(cr);
    cairo_fill(cr);
    EndClear(cr);
}

void CamDriver(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 36);
    cairo_curve_to(cr, 30, 18, 70, 18, 92, 36);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    SteeringWheelShape(cr, 50, 70, 24, 8);
}

void CamBonnet(cairo_t* cr) {
    StrokeLine(cr, {{8, 38}, {92, 38}}, 4);
    StrokeLine(cr, {{30, 58}, {44, 42}}, 4);
    StrokeLine(cr, {{70, 58}, {56, 42}}, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 92);
    cairo_curve_to(cr, 8, 72, 24, 62, 50, 62);
    cairo_curve_to(cr, 76, 62, 92, 72, 96, 92);
    cairo_close_path(cr);
    cairo_fill(cr);
    BeginClear(cr);
    StrokeLine(cr, {{50, 68}, {50, 88}}, 3);
    EndClear(cr);
}

void CamChase(cairo_t* cr) {
    // At scale 1.2 the car spans y = 26.8 to 85.6, just clear of the road line, whose upper edge
    // is at 88.
    CarRear(cr, 50, 52, 1.2);
    StrokeLine(cr, {{10, 90}, {90, 90}}, 4);
}

void CamHighChase(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, 36, 4, 28, 18, 4);
    cairo_fill(cr);
    FillRoundedPolygon(cr, {{43, 22}, {57, 22}, {61, 30}, {39, 30}}, 1.5);
    Saved saved(cr);
    double dashes[] = {4, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    // With round caps each dash would grow by 1.75 units at both ends, shrinking the 5-unit gaps
    // to 1.5.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    StrokeLine(cr, {{43, 35}, {30, 50}}, 3.5);
    StrokeLine(cr, {{57, 35}, {70, 50}}, 3.5);
    // The dash belongs to the graphics state, so it is switched off before the car is drawn under
    // the same save.
    cairo_set_dash(cr, nullptr, 0, 0);
    CarRear(cr, 50, 70, 0.9);
}

void CamOrbit(cairo_t* cr) {
    const double cx = 50, cy = 64, rx = 44, ry = 17;
    auto arc = [&](double from, double to, double width) {
        cairo_new_path(cr);
        {
            // The ellipse is built squashed; the pen stroking it afterwards is not.
            Saved saved(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, ry / rx);
            cairo_arc(cr, 0, 0, rx, from, to);
        }
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // With y pointing down, angles from π to 2π form the upper, far side of the orbit. It is drawn
    // before the car so that the car lies over it.
    arc(M_PI + 0.3, 2 * M_PI - 0.3, 4);
    CarRear(cr, 50, 50, 0.8);
    BeginClear(cr);
    // Cuts a slot 12 wide through the car for the near side of the orbit; the 6-wide stroke that
    // follows leaves 3 units clear on each side.
    arc(0.15, M_PI - 0.35, 12);
    EndClear(cr);
    arc(0.15, M_PI - 0.35, 6);
    double t = M_PI - 0.35;
    double px = cx + rx * std::cos(t), py = cy + ry * std::sin(t);
    // The tangent is the derivative of (rx cos t, ry sin t) and its length varies along the
    // ellipse, so it is divided by `len` for ArrowHead. At this t it is about (-0.69, -0.73),
    // pointing up and left.
    double tx = -rx * std::sin(t), ty = ry * std::cos(t);
    double len = std::hypot(tx, ty);
    ArrowHead(cr, px, py, tx / len, ty / len, 13, 9);
}

void ControlButtons(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, 8, 26, 38, 48, 9);
    RoundedRect(cr, 54, 26, 38, 48, 9);
    cairo_fill(cr);
    BeginClear(cr);
    FillRoundedPolygon(cr, {{35, 38}, {19, 50}, {35, 62}}, 2);
    FillRoundedPolygon(cr, {{65, 38}, {81, 50}, {65, 62}}, 2);
    EndClear(cr);
}

void ControlTilt(cairo_t* cr) {
    {
        Saved saved(cr);
        cairo_translate(cr, 50, 50);
        // About 22° anticlockwise. The screen is cleared under the same rotation, so it stays
        // aligned with the case.
        cairo_rotate(cr, -0.38);
        cairo_new_path(cr);
        RoundedRect(cr, -18, -33, 36, 66, 7);
        cairo_fill(cr);
        BeginClear(cr);
        RoundedRect(cr, -13, -25, 26, 46, 3);
        cairo_fill(cr);
        EndClear(cr);
    }
    cairo_new_path(cr);
    // The two motion arcs lie 180° apart, so they sit at opposite corners of the tilted device.
    cairo_arc(cr, 50, 50, 44, Rad(200), Rad(240));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, 50, 50, 44, Rad(20), Rad(60));
    cairo_stroke(cr);
}

void ControlWheel(cairo_t* cr) {
    SteeringWheelShape(cr, 50, 50, 36, 10);
}

void Mirror(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRect(cr, 45, 14, 10, 20, 3);
    RoundedRect(cr, 8, 32, 84, 38, 19);
    cairo_fill(cr);
    BeginClear(cr);
    // Leaves a frame 7 units wide on every side of the glass; the glints are drawn afterwards,
    // inside the opening.
    RoundedRect(cr, 15, 39, 70, 24, 12);
    cairo_fill(cr);
    EndClear(cr);
    StrokeLine(cr, {{30, 58}, {40, 44}}, 4);
    StrokeLine(cr, {{40, 58}, {50, 44}}, 3);
}

void Speed(cairo_t* cr) {
    cairo_new_path(cr);
    // 380° is 20° plus a full turn: the sweep covers 220° over the top, with both ends 20° below
    // the horizontal.
    cairo_arc(cr, 50, 60, 36, Rad(160), Rad(380));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    StrokeLine(cr, {{50, 60}, {70, 38}}, 7);
    Circle(cr, 50, 60, 8);
    cairo_fill(cr);
}

void BrakeDisc(cairo_t* cr) {
    cairo_new_path(cr);
    Circle(cr, 50, 50, 38);
    cairo_fill(cr);
    BeginClear(cr);
    Circle(cr, 50, 50, 13);
    for (int i = 0; i < 6; ++i) {
        // Six holes 60° apart on a circle of radius 26, the first one at the top.
        double a = Rad(60.0 * i - 90);
        Circle(cr, 50 + 26 * std::cos(a), 50 + 26 * std::sin(a), 4.5);
    }
    cairo_fill(cr);
    // Clears a band from radius 34 to 54, biting into the disc's edge at 38. The narrower arc
    // drawn next covers 39 to 49, so a 5-unit gap separates it from what remains of the disc.
    cairo_arc(cr, 50, 50, 44, Rad(-70), Rad(-10));
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    EndClear(cr);
    cairo_arc(cr, 50, 50, 44, Rad(-64), Rad(-16));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

void Acceleration(cairo_t* cr) {
    StrokeLine(cr, {{20, 24}, {44, 50}, {20, 76}}, 12);
    StrokeLine(cr, {{52, 24}, {76, 50}, {52, 76}}, 12);
}

}  // namespace uiart::glyph

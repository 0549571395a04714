// Scenes and emblems of three more of the studio's games: cooking, fishing and tower defence.
#include <cmath>
#include <vector>

#include "tools/uiart/Random.h"
#include "tools/uiart/SceneKit.h"
#include "tools/uiart/SelfAdGames.h"
#include "tools/uiart/Shapes.h"

namespace uiart::scene {

namespace {

using kit::Glow;

// Traces a closed, rounded outline round (cx, cy) and leaves it as the current path for the caller
// to fill; any earlier path is dropped. The radii sit at equal angles and act as control points,
// so the curve bends towards them and passes through the midpoints between neighbours. The list
// must not be empty, because indexes are taken modulo its size.
void Blob(cairo_t* cr, double cx, double cy, const std::vector<double>& radii, double spin) {
    std::size_t n = radii.size();
    cairo_new_path(cr);
    auto at = [&](std::size_t i) {
        double a = spin + 2 * M_PI * static_cast<double>(i % n) / static_cast<double>(n);
        return Point{cx + radii[i % n] * std::cos(a), cy + radii[i % n] * std::sin(a)};
    };
    // The start is the midpoint of points 0 and 1. The last step, i = n, wraps to points 0 and 1
    // again and ends on that midpoint, so the loop closes without a seam.
    Point first = at(0), second = at(1);
    cairo_move_to(cr, (first.first + second.first) / 2, (first.second + second.second) / 2);
    for (std::size_t i = 1; i <= n; ++i) {
        // A quadratic curve through the midpoints, written as a cubic: smooth at every joint.
        Point prev = at(i - 1), p = at(i), q = at(i + 1);
        Point m0{(prev.first + p.first) / 2, (prev.second + p.second) / 2};
        Point m1{(p.first + q.first) / 2, (p.second + q.second) / 2};
        // Cairo has only cubic curves; putting each control point two thirds of the way from an
        // end to the quadratic's control point gives the same curve. With an end at 0 and the
        // control at 30, it lands at 20.
        cairo_curve_to(cr, m0.first + (p.first - m0.first) * 2 / 3,
                       m0.second + (p.second - m0.second) * 2 / 3,
                       m1.first + (p.first - m1.first) * 2 / 3,
                       m1.second + (p.second - m1.second) * 2 / 3, m1.first, m1.second);
    }
    cairo_close_path(cr);
}

// Draws a lantern centred on (x, y), s wide and 1.4 s high, over a halo of radius 2.6 s. The halo
// goes first so that the body covers its middle.
void Lantern(cairo_t* cr, double x, double y, double s, bool reflection) {
    Glow(cr, x, y, s * 2.6, {1.0, 0.62, 0.22, 0.55});
    cairo_new_path(cr);
    RoundedRect(cr, x - s * 0.5, y - s * 0.7, s, s * 1.4, s * 0.3);
    SetVerticalGradient(cr, y - s * 0.7, y + s * 0.7, {1.0, 0.90, 0.55, 1}, {1.0, 0.50, 0.15, 1});
    cairo_fill(cr);
    if (reflection) {
        cairo_set_source_rgba(cr, 1.0, 0.7, 0.3, 0.35);
        // Three bars below the lantern, each shorter than the one above: at 1.45 s, 1.9 s and 2.35
        // s under the centre, with half-widths of 0.65 s, 0.5 s and 0.35 s.
        for (int i = 1; i <= 3; ++i) {
            double yy = y + s * (1.0 + i * 0.45);
            StrokeLine(cr, {{x - s * (0.8 - i * 0.15), yy}, {x + s * (0.8 - i * 0.15), yy}},
                       s * 0.16);
        }
    }
}

// Here y is the flat base, not the middle: with y growing downwards, the arc from pi to 2 pi is
// the upper half of the circle, and closing the path draws the base line.
void Slime(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, s, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetVerticalGradient(cr, y - s, y, {0.95, 0.35, 0.40, 1}, {0.70, 0.12, 0.22, 1});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    Circle(cr, x - s * 0.35, y - s * 0.45, s * 0.2);
    Circle(cr, x + s * 0.35, y - s * 0.45, s * 0.2);
    cairo_fill(cr);
}

}  // namespace

// Fills any canvas size: a tiled wall down to 66% of the height and a checkered surface below.
// Tile sizes follow the shorter side, so they stay square in landscape and portrait alike.
void SpatulaSquad(cairo_t* cr, double w, double h) {
    kit::Sky(cr, w, h, {1.0, 0.80, 0.45, 1}, {0.96, 0.50, 0.28, 1});
    double m = std::min(w, h);
    double tile = m * 0.12;
    Saved saved(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_set_line_width(cr, m * 0.006);
    // All the wall lines collect in one path and are stroked once. Stroking them one by one would
    // make the translucent white brighter at every crossing.
    for (double x = 0; x < w; x += tile) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h * 0.66);
    }
    for (double y = 0; y < h * 0.66; y += tile) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    double top = h * 0.66, sq = m * 0.1;
    // Both loops run until a square would start beyond the canvas, so the last row may overhang.
    // At 1024 x 512 a square is 51.2 and the top is 337.92, which gives four rows, the last ending
    // 30.72 below the picture.
    for (int row = 0; top + row * sq < h; ++row) {
        for (int col = 0; col * sq < w; ++col) {
            cairo_rectangle(cr, col * sq, top + row * sq, sq, sq);
            if ((row + col) % 2 == 0) {
                cairo_set_source_rgba(cr, 0.90, 0.24, 0.22, 1);
            } else {
                cairo_set_source_rgba(cr, 1.0, 0.95, 0.90, 1);
            }
            cairo_fill(cr);
        }
    }
    // A translucent dark strip laid over the finished squares, where the wall meets the surface.
    cairo_rectangle(cr, 0, top, w, m * 0.02);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
}

// Draws in a fixed 512 x 512 space; callers scale and place it. Later shapes cover earlier ones,
// so the handle must come before the pan that hides its inner end.
void SpatulaSquadEmblem(cairo_t* cr) {
    Saved saved(cr);
    // Handle, pan, egg.
    cairo_set_source_rgba(cr, 0.16, 0.17, 0.21, 1);
    StrokeLine(cr, {{300, 360}, {470, 480}}, 44);
    cairo_set_source_rgba(cr, 0.62, 0.36, 0.18, 1);
    StrokeLine(cr, {{420, 445}, {478, 486}}, 48);
    // Serves only the shadow. The visible pan repeats the same centre and radius below, so a
    // change to one must be made to the other.
    auto pan = [](cairo_t* c) {
        cairo_new_path(c);
        Circle(c, 220, 280, 172);
        cairo_fill(c);
    };
    kit::HardShadow(cr, pan, 8, 14, 0.3);
    cairo_new_path(cr);
    Circle(cr, 220, 280, 172);
    SetVerticalGradient(cr, 108, 452, {0.42, 0.45, 0.52, 1}, {0.12, 0.13, 0.16, 1});
    cairo_fill(cr);
    Circle(cr, 220, 280, 148);
    // The gradients span each circle exactly: 280 ± 172 for the body and 280 ± 148 for the inside.
    // The inside runs from dark to light, against the body's light to dark, which makes it look
    // hollow.
    SetVerticalGradient(cr, 132, 428, {0.10, 0.11, 0.14, 1}, {0.22, 0.23, 0.28, 1});
    cairo_fill(cr);
    cairo_arc(cr, 220, 280, 160, M_PI * 1.1, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The largest radius is 120 and the centre lies about 6 off the pan's, so the egg white stays
    // within the inside radius of 148.
    Blob(cr, 214, 282, {100, 118, 92, 112, 96, 120, 104, 90}, 0.3);
    SetVerticalGradient(cr, 170, 400, {1, 1, 1, 1}, {0.90, 0.90, 0.86, 1});
    cairo_fill(cr);
    cairo_new_path(cr);
    Circle(cr, 222, 268, 50);
    // The gradient's centre lies up and to the left of the yolk's, as does the small highlight
    // drawn after it.
    SetRadialGradient(cr, 206, 252, 70, {1.0, 0.86, 0.25, 1}, {0.96, 0.50, 0.05, 1});
    cairo_fill(cr);
    cairo_new_path(cr);
    Circle(cr, 206, 250, 13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    // Steam rising off the pan.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_width(cr, 10);
    for (double x : {150.0, 222.0, 294.0}) {
        cairo_move_to(cr, x, 150);
        // The two control points pull to opposite sides, which bends each wisp into an S.
        cairo_curve_to(cr, x - 26, 120, x + 26, 90, x, 56);
        cairo_stroke(cr);
    }
    // The spatula, flipping at the pan's edge.
    cairo_translate(cr, 420, 200);
    // From here on coordinates are relative to the spatula, turned about 20 degrees clockwise. The
    // transform holds for the rest of the function, so anything placed in emblem coordinates has
    // to come earlier.
    cairo_rotate(cr, 0.35);
    cairo_set_source_rgba(cr, 0.62, 0.36, 0.18, 1);
    StrokeLine(cr, {{0, -40}, {0, -200}}, 22);
    cairo_new_path(cr);
    RoundedRect(cr, -44, -40, 88, 110, 14);
    SetVerticalGradient(cr, -40, 70, {0.92, 0.94, 0.98, 1}, {0.62, 0.66, 0.74, 1});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.35, 0.38, 0.45, 1);
    // The slots are painted in grey over the blade, not cut out of it; a radius of half their
    // width rounds the ends fully.
    for (double x : {-20.0, 0.0, 20.0}) {
        RoundedRect(cr, x - 4, -24, 8, 70, 4);
    }
    cairo_fill(cr);
}

// Paints from back to front: sky, stars, moon, hills, water, then lights. The water starts at 58%
// of the height and covers whatever the hills painted below that line.
void LanternLake(cairo_t* cr, double w, double h) {
    double m = std::min(w, h);
    kit::Sky(cr, w, h, {0.04, 0.10, 0.28, 1}, {0.14, 0.24, 0.45, 1});
    // One star for every 6000 square units of canvas, rounded down: 87 at 1024 x 512 and 43 at 512
    // x 512.
    kit::Starfield(cr, w, h * 0.55, static_cast<int>(w * h / 6000), 61);
    Glow(cr, w * 0.24, h * 0.18, m * 0.3, {0.85, 0.92, 1.0, 0.45});
    cairo_new_path(cr);
    Circle(cr, w * 0.24, h * 0.18, m * 0.08);
    cairo_set_source_rgba(cr, 0.97, 0.97, 0.90, 1);
    cairo_fill(cr);
    kit::Hills(cr, w, h, h * 0.55, h * 0.03, 1.3, 1.0, {0.05, 0.12, 0.22, 1},
               {0.04, 0.10, 0.20, 1});
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.58, w, h * 0.42);
    SetVerticalGradient(cr, h * 0.58, h, {0.06, 0.18, 0.32, 1}, {0.02, 0.06, 0.14, 1});
    cairo_fill(cr);
    // The fixed seed gives a repeatable layout. The moon's reflection and the lanterns draw from
    // this one generator, so changing the number of strokes also moves the lanterns.
    Random rng(67);
    cairo_set_source_rgba(cr, 0.9, 0.95, 1.0, 0.4);
    // The moon's reflection, in the moon's own column at 0.24 w. The strokes run from 0.61 h to
    // 0.89 h while their base half-width shrinks from 0.09 m to 0.042 m.
    for (int i = 0; i < 9; ++i) {
        double y = h * (0.61 + i * 0.035);
        double half = m * (0.09 - i * 0.006) * rng.Range(0.7, 1.3);
        double x = w * 0.24 + rng.Range(-m * 0.02, m * 0.02);
        StrokeLine(cr, {{x - half, y}, {x + half, y}}, m * 0.006);
    }
    // These lie wholly below the waterline at 0.58 h and so get reflections. The next four hang in
    // the sky, smaller, without reflections and to the right of the moon.
    for (int i = 0; i < 6; ++i) {
        Lantern(cr, rng.Range(0.05, 0.95) * w, rng.Range(0.64, 0.92) * h, m * 0.025, true);
    }
    for (int i = 0; i < 4; ++i) {
        Lantern(cr, rng.Range(0.4, 0.95) * w, rng.Range(0.08, 0.4) * h, m * 0.015, false);
    }
}

void LanternLakeEmblem(cairo_t* cr) {
    Saved saved(cr);
    // Ripples and splash where the fish left the water.
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.7);
    cairo_set_line_width(cr, 6);
    // The circle is traced in a squashed space, but the scale is undone before the stroke; cairo
    // keeps the path across the restore. Stroking inside the scale would thin the line from 6 to
    // 1.32 at the top and bottom.
    for (double r : {60.0, 110.0, 160.0}) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 200, 440);
        cairo_scale(cr, 1, 0.22);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    for (const Point& d : {Point{150, 380}, Point{250, 370}, Point{205, 350}, Point{120, 410}}) {
        Circle(cr, d.first, d.second, 9);
    }
    cairo_fill(cr);
    // The fishing line and its float.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    StrokeLine(cr, {{512, 0}, {400, 420}}, 2.5);
    cairo_new_path(cr);
    Circle(cr, 400, 430, 20);
    cairo_set_source_rgba(cr, 0.95, 0.25, 0.25, 1);
    cairo_fill(cr);
    // The arc from 0 to pi is the lower half, and filling closes it with a straight chord, so the
    // red float gets a white bottom.
    cairo_arc(cr, 400, 430, 20, 0, M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    Lantern(cr, 96, 300, 28, false);
    // A koi leaping up and to the right.
    cairo_translate(cr, 270, 230);
    cairo_rotate(cr, -0.55);
    // Fills without choosing a colour, so one outline serves both the shadow and the coloured
    // body.
    auto fish = [](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, -150, 0);
        cairo_curve_to(c, -90, -80, 70, -86, 160, 0);
        cairo_curve_to(c, 70, 76, -90, 66, -150, 0);
        cairo_close_path(c);
        PolygonPath(c, {{-140, 0}, {-230, -70}, {-205, 0}, {-230, 70}});
        PolygonPath(c, {{-10, 40}, {-60, 90}, {20, 52}});
        PolygonPath(c, {{-20, -55}, {-70, -100}, {30, -62}});
        cairo_fill(c);
    };
    kit::HardShadow(cr, fish, 10, 12, 0.3);
    kit::HorizontalGradient(cr, -230, 160, {1.0, 0.45, 0.12, 1}, {1.0, 0.82, 0.38, 1});
    fish(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    // Blob discards the current path, so each patch has to be filled before the next one is
    // traced.
    Blob(cr, 0, -20, {46, 30, 40, 26, 44, 28}, 0.2);
    cairo_fill(cr);
    Blob(cr, -80, 16, {26, 18, 24, 20}, 0.5);
    cairo_fill(cr);
    cairo_new_path(cr);
    Circle(cr, 100, -14, 11);
    cairo_set_source_rgba(cr, 0.08, 0.05, 0.05, 1);
    cairo_fill(cr);
    Circle(cr, 104, -18, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

// Layers sky, glow and two bands of hills, then the road and the slimes over them. Positions are
// fractions of the canvas, while line widths and slime sizes follow its shorter side.
void MossgateTowers(cairo_t* cr, double w, double h) {
    double m = std::min(w, h);
    kit::Sky(cr, w, h, {0.22, 0.42, 0.50, 1}, {0.84, 0.80, 0.55, 1});
    Glow(cr, w * 0.7, h * 0.35, m * 0.5, {1.0, 0.90, 0.60, 0.45});
    kit::Hills(cr, w, h, h * 0.5, h * 0.05, 1.1, 0.3, {0.35, 0.52, 0.45, 1}, {0.25, 0.40, 0.34, 1});
    kit::Hills(cr, w, h, h * 0.64, h * 0.04, 0.8, 2.4, {0.32, 0.56, 0.30, 1},
               {0.20, 0.42, 0.22, 1});
    Saved saved(cr);
    // The winding road the enemies march along.
    cairo_new_path(cr);
    // The road starts 20 units before the left edge and ends 20 beyond the right, which keeps its
    // ends out of the picture.
    cairo_move_to(cr, -20, h * 0.98);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.2, h * 0.68, w * 0.55, h * 0.72);
    cairo_curve_to(cr, w * 0.85, h * 0.76, w * 0.7, h * 0.6, w + 20, h * 0.62);
    cairo_set_source_rgba(cr, 0.50, 0.40, 0.26, 1);
    cairo_set_line_width(cr, m * 0.1);
    // The path is kept for a second, narrower stroke on top, leaving a dark border of 0.0125 m on
    // each side: with m = 512, widths of 51.2 and 38.4 leave 6.4.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.88, 0.78, 0.56, 1);
    cairo_set_line_width(cr, m * 0.075);
    cairo_stroke(cr);
    // Fractions of width and height set by hand, not computed from the curve, so moving the road
    // does not move the slimes.
    const double along[][2] = {{0.18, 0.86}, {0.34, 0.71}, {0.48, 0.715}, {0.64, 0.74}};
    for (const auto& p : along) {
        Slime(cr, w * p[0], h * p[1], m * 0.03);
    }
}

void MossgateTowersEmblem(cairo_t* cr) {
    auto tower = [](cairo_t* c) {
        cairo_new_path(c);
        PolygonPath(c, {{180, 190}, {332, 190}, {356, 450}, {156, 450}});
        cairo_rectangle(c, 150, 150, 212, 44);
        // Five battlements 28 wide at steps of 46 run from 150 to 362, flush with both ends of the
        // ledge. They reach down to 152, two units into it, so no gap shows.
        for (int i = 0; i < 5; ++i) {
            cairo_rectangle(c, 150 + i * 46, 112, 28, 40);
        }
        cairo_fill(c);
    };
    kit::HardShadow(cr, tower, 12, 12, 0.3);
    Saved saved(cr);
    kit::HorizontalGradient(cr, 150, 362, {0.80, 0.80, 0.74, 1}, {0.46, 0.47, 0.45, 1});
    tower(cr);
    cairo_set_source_rgba(cr, 0.25, 0.25, 0.24, 0.45);
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 8; ++row) {
        double y = 222 + row * 30;
        // The wall's left edge at this height: it slopes from 180 at y = 190 to 156 at y = 450.
        // The right edge mirrors it at 512 - inset, so the courses widen with the tower.
        double inset = 180 - (y - 190) * 24 / 260;
        cairo_move_to(cr, inset, y);
        cairo_line_to(cr, 512 - inset, y);
        // Odd rows start their upright joints at 20 and even rows at 40, which staggers the
        // bricks.
        for (double x = inset + (row % 2 ? 20 : 40); x < 512 - inset - 10; x += 44) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 30);
        }
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 220, 450);
    cairo_line_to(cr, 220, 390);
    // The arc begins at (220, 390), where the line before it ends, and finishes at (292, 390), so
    // the arch joins both door posts without a step.
    cairo_arc(cr, 256, 390, 36, M_PI, 2 * M_PI);
    cairo_line_to(cr, 292, 450);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.22, 0.15, 0.10, 1);
    cairo_fill(cr);
    RoundedRect(cr, 246, 250, 20, 60, 10);
    cairo_fill(cr);
    // Moss along the foot and the battlements.
    cairo_set_source_rgba(cr, 0.36, 0.66, 0.26, 1);
    for (const Point& p : {Point{166, 446}, Point{196, 452}, Point{330, 448}, Point{352, 440},
                           Point{160, 196}, Point{356, 192}, Point{300, 196}}) {
        Circle(cr, p.first, p.second, 16);
    }
    cairo_fill(cr);
    // The crystal on top and its bolt.
    Glow(cr, 256, 66, 90, {0.4, 0.95, 1.0, 0.7});
    cairo_new_path(cr);
    // The crystal's lowest point, y = 112, touches the top of the middle battlement. The gradient
    // below spans the same 16 to 112.
    PolygonPath(cr, {{256, 16}, {286, 66}, {256, 112}, {226, 66}});
    SetVerticalGradient(cr, 16, 112, {0.85, 1.0, 1.0, 1}, {0.0, 0.6, 0.85, 1});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.75, 1.0, 1.0, 1);
    StrokeLine(cr, {{290, 60}, {360, 90}, {340, 110}, {440, 150}}, 8);
}

}  // namespace uiart::scene

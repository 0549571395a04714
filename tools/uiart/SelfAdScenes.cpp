// Scenes and emblems of four of the studio's games: a gem puzzle, a farm, a rooftop runner and
// a space shooter. Scenes adapt to any aspect; emblems draw in a 512 × 512 box.
#include <cmath>
#include <vector>

#include "tools/uiart/Random.h"
#include "tools/uiart/SceneKit.h"
#include "tools/uiart/SelfAdGames.h"
#include "tools/uiart/Shapes.h"

namespace uiart::scene {

namespace {

using kit::Glow;
using kit::Sparkle;

// Shared by the scene's backdrop and the emblem, so both show the same stones.
constexpr Rgba kRuby{0.95, 0.20, 0.35, 1}, kEmerald{0.15, 0.82, 0.45, 1},
    kSapphire{0.20, 0.60, 1.0, 1}, kTopaz{1.0, 0.75, 0.15, 1}, kAmethyst{0.72, 0.35, 1.0, 1};

// A cut gem seen from above: facets around a table, lit from the upper left.
void Gem(cairo_t* cr, double cx, double cy, double r, Rgba base, int sides, double rot) {
    Saved saved(cr);
    std::vector<Point> outer, inner;
    for (int i = 0; i < sides; ++i) {
        // The quarter turn back puts the first corner at the top when rot is 0, so four sides give
        // a diamond standing on its point.
        double a = rot + 2 * M_PI * i / sides - M_PI / 2;
        outer.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        // The table is 52% of the gem's size and raised by 4% of r, which makes the lower facets
        // look deeper than the upper ones.
        inner.emplace_back(cx + 0.52 * r * std::cos(a), cy + 0.52 * r * std::sin(a) - r * 0.04);
    }
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        // The vector from the centre to the middle of the edge is the way the facet faces. It
        // needs at least three sides: with two, the middle falls on the centre and the division
        // below has nothing to divide by.
        double mx = (outer[i].first + outer[j].first) / 2 - cx;
        double my = (outer[i].second + outer[j].second) / 2 - cy;
        // The facing direction is projected on the upper-left diagonal, giving 1 to -1. A facet
        // facing straight up gets 0.71 and so about 25% white; one facing the lower right gets -1
        // and 45% black.
        double light = -(mx + my) / (std::hypot(mx, my) * std::sqrt(2.0));  // 1 facing upper left
        Rgba c = light > 0 ? Mix(base, palette::kWhite, 0.35 * light)
                           : Mix(base, palette::kBlack, -0.45 * light);
        cairo_new_path(cr);
        PolygonPath(cr, {outer[i], outer[j], inner[j], inner[i]});
        SetSource(cr, c);
        // Keeps the path so that the thin seam is stroked along the same facet.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        cairo_set_line_width(cr, r * 0.012);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    PolygonPath(cr, inner);
    SetVerticalGradient(cr, cy - r * 0.5, cy + r * 0.5, Mix(base, palette::kWhite, 0.45),
                        Mix(base, palette::kWhite, 0.1));
    cairo_fill(cr);
    // The fill above has emptied the path, so the outline starts fresh. It comes after the facets
    // to cover their outer edges.
    PolygonPath(cr, outer);
    cairo_set_source_rgba(cr, 0.05, 0.0, 0.1, 0.45);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
    Sparkle(cr, cx - r * 0.28, cy - r * 0.3, r * 0.22, palette::kWhite.WithAlpha(0.9));
}

// (x, y) is the centre of the left puff, not of the cloud, which reaches from x - 0.5s to x +
// 1.5s. All parts go into one path with one fill, so the translucent white does not build up where
// they overlap.
void Cloud(cairo_t* cr, double x, double y, double s) {
    Saved saved(cr);
    cairo_new_path(cr);
    Circle(cr, x, y, s * 0.5);
    Circle(cr, x + s * 0.5, y - s * 0.2, s * 0.6);
    Circle(cr, x + s * 1.05, y, s * 0.45);
    cairo_rectangle(cr, x, y - s * 0.1, s * 1.05, s * 0.55);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.88);
    cairo_fill(cr);
}

// Needs no width because cairo_paint covers the whole clip area. The middle colour sits a little
// below half height.
void ThreeStopSky(cairo_t* cr, double h, Rgba a, Rgba b, Rgba c) {
    Saved saved(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, b.r, b.g, b.b, b.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_paint(cr);
}

}  // namespace

void PrismTumble(cairo_t* cr, double w, double h) {
    kit::Sky(cr, w, h, {0.38, 0.18, 0.66, 1}, {0.09, 0.04, 0.26, 1});
    Glow(cr, w / 2, h * 0.45, std::max(w, h) * 0.6, {0.75, 0.45, 1.0, 0.35});
    Random rng(11);
    const Rgba colours[] = {kRuby, kEmerald, kSapphire, kTopaz, kAmethyst};
    const int sides[] = {6, 8, 4, 5, 12};
    // The shorter side holds 4.2 cells, so gems keep their proportion in wide and tall pictures.
    // At 1024x512 a cell is about 122 px and a gem's radius about 49.
    double cell = std::min(w, h) / 4.2;
    // The gems are painted opaque into a group and faded as one picture. Fading each fill instead
    // would let overlapping outlines and facets show through one another.
    cairo_push_group(cr);
    // Both loops run up to a cell past the edge, so cut-off gems fill the right and bottom
    // borders.
    for (double y = cell * 0.5; y < h + cell; y += cell) {
        for (double x = cell * 0.5; x < w + cell; x += cell) {
            // One index picks both colour and cut, so a ruby has six sides wherever it appears.
            // The 5 must match the length of both arrays.
            int k = rng.Below(5);
            Gem(cr, x, y, cell * 0.4, colours[k], sides[k], 0);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.28);
    for (int i = 0; i < 16; ++i) {
        Sparkle(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(6, 16),
                palette::kWhite.WithAlpha(rng.Range(0.5, 0.9)));
    }
}

void PrismTumbleEmblem(cairo_t* cr) {
    Glow(cr, 256, 256, 250, {1.0, 0.85, 1.0, 0.35});
    // One painter serves the shadow and the picture, so the two cannot drift apart. The sapphire
    // is drawn last and overlaps the other two.
    auto gems = [](cairo_t* c) {
        Gem(c, 150, 310, 118, kRuby, 6, 0);
        // An eighth of pi is half the step between eight corners, which turns a flat edge to the
        // top instead of a point.
        Gem(c, 365, 315, 112, kEmerald, 8, M_PI / 8);
        Gem(c, 256, 228, 158, kSapphire, 4, 0);
    };
    kit::HardShadow(cr, gems, 0, 16, 0.3);
    gems(cr);
    Sparkle(cr, 420, 120, 26, palette::kWhite);
    Sparkle(cr, 90, 170, 18, palette::kWhite.WithAlpha(0.85));
}

void BarnlightAcres(cairo_t* cr, double w, double h) {
    kit::Sky(cr, w, h, {0.48, 0.76, 0.98, 1}, {1.0, 0.88, 0.66, 1});
    double m = std::min(w, h);
    Glow(cr, w * 0.8, h * 0.2, m * 0.4, {1.0, 0.95, 0.65, 0.9});
    cairo_new_path(cr);
    Circle(cr, w * 0.8, h * 0.2, m * 0.08);
    cairo_set_source_rgba(cr, 1.0, 0.94, 0.6, 1);
    cairo_fill(cr);
    Cloud(cr, w * 0.1, h * 0.2, m * 0.12);
    Cloud(cr, w * 0.52, h * 0.12, m * 0.09);
    // The three bands go from far to near. Each one fills down to the bottom edge, so a later band
    // hides the lower part of those before it and the order matters.
    kit::Hills(cr, w, h, h * 0.6, h * 0.04, 1.2, 0.4, {0.45, 0.70, 0.42, 1}, {0.30, 0.55, 0.30, 1});
    kit::Hills(cr, w, h, h * 0.7, h * 0.035, 0.9, 2.0, {0.42, 0.76, 0.30, 1},
               {0.25, 0.55, 0.20, 1});
    kit::Hills(cr, w, h, h * 0.82, h * 0.025, 0.7, 4.0, {0.60, 0.86, 0.32, 1},
               {0.36, 0.64, 0.18, 1});
    // Furrows on the nearest field.
    Saved saved(cr);
    cairo_set_source_rgba(cr, 0.25, 0.50, 0.12, 0.35);
    cairo_set_line_width(cr, m * 0.012);
    for (int i = 0; i < 7; ++i) {
        double y = h * (0.86 + i * 0.025);
        // The lines start and end 10 px outside the picture, which keeps their ends out of sight.
        cairo_move_to(cr, -10, y + h * 0.02);
        cairo_curve_to(cr, w * 0.3, y - h * 0.02, w * 0.7, y + h * 0.03, w + 10, y);
        cairo_stroke(cr);
    }
}

void BarnlightAcresEmblem(cairo_t* cr) {
    // An outline of silo and barn used just for the shadow. The coloured parts below repeat its
    // coordinates by hand, so moving one means moving the other.
    auto barn = [](cairo_t* c) {
        cairo_new_path(c);
        RoundedRect(c, 372, 180, 64, 220, 8);
        Circle(c, 404, 184, 32);
        PolygonPath(
            c,
            {{110, 236}, {256, 110}, {402, 236}, {376, 236}, {376, 404}, {136, 404}, {136, 236}});
        cairo_fill(c);
    };
    cairo_new_path(cr);
    cairo_save(cr);
    // Cairo keeps path points already transformed, and restoring the state does not drop the path.
    // The circle therefore stays an ellipse, 230 wide and about 41 high from its centre, while the
    // fill runs in normal coordinates.
    cairo_translate(cr, 256, 410);
    cairo_scale(cr, 1, 0.18);
    Circle(cr, 0, 0, 230);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.2, 0.45, 0.12, 0.6);
    cairo_fill(cr);
    kit::HardShadow(cr, barn, 10, 12, 0.25);
    Saved saved(cr);
    // Silo.
    cairo_new_path(cr);
    // Painted before the barn because it stands behind: the wall covers its leftmost 4 px and the
    // eave reaches further across it.
    RoundedRect(cr, 372, 180, 64, 220, 8);
    Circle(cr, 404, 184, 32);
    kit::HorizontalGradient(cr, 372, 436, {0.80, 0.84, 0.90, 1}, {0.50, 0.56, 0.66, 1});
    cairo_fill(cr);
    // Barn body and roof.
    cairo_new_path(cr);
    cairo_rectangle(cr, 136, 226, 240, 178);
    SetVerticalGradient(cr, 226, 404, {0.90, 0.22, 0.16, 1}, {0.66, 0.10, 0.10, 1});
    cairo_fill(cr);
    // The roof overhangs the walls by 26 px on both sides and overlaps their top, so no gap shows
    // between them.
    PolygonPath(cr, {{110, 240}, {256, 110}, {402, 240}});
    SetVerticalGradient(cr, 110, 240, {0.62, 0.12, 0.12, 1}, {0.45, 0.06, 0.08, 1});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    StrokeLine(cr, {{110, 240}, {256, 110}, {402, 240}}, 12);
    // Loft window and door with its cross braces.
    cairo_new_path(cr);
    RoundedRect(cr, 226, 168, 60, 46, 6);
    cairo_set_source_rgba(cr, 0.25, 0.06, 0.05, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 196, 290, 120, 114);
    cairo_set_source_rgba(cr, 0.55, 0.08, 0.08, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The braces join the corners of the door rectangle, which spans 196 to 316 and 290 to 404,
    // and must move with it.
    StrokeLine(cr, {{196, 290}, {316, 404}}, 9);
    StrokeLine(cr, {{316, 290}, {196, 404}}, 9);
}

void KiteCourier(cairo_t* cr, double w, double h) {
    ThreeStopSky(cr, h, {0.30, 0.16, 0.48, 1}, {0.92, 0.42, 0.45, 1}, {1.0, 0.72, 0.42, 1});
    double m = std::min(w, h);
    Glow(cr, w * 0.3, h * 0.7, m * 0.5, {1.0, 0.80, 0.50, 0.8});
    cairo_new_path(cr);
    Circle(cr, w * 0.3, h * 0.7, m * 0.16);
    cairo_set_source_rgba(cr, 1.0, 0.86, 0.58, 1);
    cairo_fill(cr);
    // One generator feeds the buildings, windows and wind lines in turn. The number of window
    // draws depends on building sizes, so a change to the window grid also shifts what is drawn
    // after it.
    Random rng(23);
    struct Layer {
        double minH, maxH;
        Rgba color;
        bool windows;
    };
    // The far row comes first: taller, paler and without windows. The near row then covers its
    // lower part. Heights are shares of h above the ground line at 0.9h.
    const Layer layers[] = {{0.22, 0.42, {0.50, 0.24, 0.46, 1}, false},
                            {0.12, 0.30, {0.20, 0.08, 0.26, 1}, true}};
    for (const Layer& layer : layers) {
        // Starts up to 5% of the width left of the picture, so the first building is usually cut
        // by the edge.
        double x = -rng.Range(0, w * 0.05);
        while (x < w) {
            // Using the larger of w and 0.8h stops buildings from getting too thin in tall
            // pictures: 61 to 133 px wide at 1024x512, and 49 to 106 px at 512x1024.
            double bw = rng.Range(0.06, 0.13) * std::max(w, h * 0.8);
            double bh = rng.Range(layer.minH, layer.maxH) * h;
            double top = h * 0.9 - bh;
            cairo_new_path(cr);
            // Two pixels less than the step leaves a slit between neighbours. The height runs past
            // the bottom; the ground band painted later hides the feet.
            cairo_rectangle(cr, x, top, bw - 2, h);
            SetSource(cr, layer.color);
            cairo_fill(cr);
            if (layer.windows) {
                double s = m * 0.018;
                for (double wy = top + s * 2; wy < h * 0.88; wy += s * 2.4) {
                    for (double wx = x + s; wx < x + bw - s * 2; wx += s * 2) {
                        if (rng.Chance(0.35)) {
                            // Lit windows only gather in the path here; the single fill after the
                            // loops paints them all.
                            cairo_rectangle(cr, wx, wy, s, s * 1.2);
                        }
                    }
                }
                cairo_set_source_rgba(cr, 1.0, 0.80, 0.40, 0.9);
                cairo_fill(cr);
            }
            x += bw;
        }
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.9, w, h * 0.1);
    cairo_set_source_rgba(cr, 0.10, 0.04, 0.14, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    for (int i = 0; i < 6; ++i) {
        double y = rng.Range(0.1, 0.55) * h;
        // A line starts within the first 80% of the width and is at most 20% long, so it ends
        // inside the picture.
        double x0 = rng.Range(0, w * 0.8);
        StrokeLine(cr, {{x0, y}, {x0 + rng.Range(0.08, 0.2) * w, y}}, m * 0.006);
    }
}

void KiteCourierEmblem(cairo_t* cr) {
    const Point top{290, 58}, right{410, 200}, bottom{290, 392}, left{170, 200}, mid{290, 200};
    // Fills with whatever source is set, which is enough for the shadow since only its alpha is
    // used.
    auto kite = [&](cairo_t* c) {
        cairo_new_path(c);
        PolygonPath(c, {top, right, bottom, left});
        cairo_fill(c);
    };
    kit::HardShadow(cr, kite, 12, 14, 0.28);
    Saved saved(cr);
    const Rgba quads[] = {palette::kCyan, palette::kAmber, {0.95, 0.28, 0.30, 1}, {1, 1, 1, 1}};
    // Row i pairs with quads[i]. The edges go clockwise from the left corner, and each one forms a
    // triangle with the point where the spars cross.
    const Point corners[][2] = {{left, top}, {top, right}, {right, bottom}, {bottom, left}};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        PolygonPath(cr, {corners[i][0], corners[i][1], mid});
        SetSource(cr, quads[i]);
        cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 0.12, 0.05, 0.16, 0.9);
    // Spars and rim are stroked after the panels so that they cover the seams between them.
    StrokeLine(cr, {top, bottom}, 7);
    StrokeLine(cr, {left, right}, 7);
    StrokeLine(cr, {top, right, bottom, left, top}, 6);
    // The tail, with bows, and a parcel tied to it.
    cairo_new_path(cr);
    cairo_move_to(cr, bottom.first, bottom.second);
    cairo_curve_to(cr, 250, 430, 320, 460, 230, 500);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // These points were placed by eye close to the tail's curve and are not computed from it, so
    // reshaping the curve means moving them too.
    const Point bows[] = {{268, 424}, {282, 452}, {262, 482}};
    for (int i = 0; i < 3; ++i) {
        double x = bows[i].first, y = bows[i].second;
        // Bows reuse the panel colours: amber, cyan, amber.
        SetSource(cr, quads[i % 2 == 0 ? 1 : 0]);
        FillRoundedPolygon(cr, {{x, y}, {x - 20, y - 12}, {x - 20, y + 12}}, 2);
        FillRoundedPolygon(cr, {{x, y}, {x + 20, y - 12}, {x + 20, y + 12}}, 2);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    // The string runs from the kite's left corner to the middle of the parcel's top edge, at 40 +
    // 80 / 2 = 80, where the strap also begins.
    StrokeLine(cr, {{left.first, left.second}, {80, 430}}, 3);
    cairo_new_path(cr);
    RoundedRect(cr, 40, 430, 80, 64, 6);
    cairo_set_source_rgba(cr, 0.80, 0.58, 0.34, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.95, 0.85, 0.60, 1);
    StrokeLine(cr, {{80, 430}, {80, 494}}, 8);
}

void NebulaBrigade(cairo_t* cr, double w, double h) {
    kit::Sky(cr, w, h, {0.02, 0.02, 0.09, 1}, {0.07, 0.03, 0.18, 1});
    Random rng(47);
    const Rgba clouds[] = {
        {0.85, 0.25, 0.75, 0.35}, {0.15, 0.75, 0.95, 0.30}, {0.45, 0.25, 0.95, 0.35}};
    double big = std::max(w, h);
    for (int i = 0; i < 7; ++i) {
        // Seven glows cycle through three colours. Sizing them by the longer side lets them spread
        // over a stretched picture.
        Glow(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(0.25, 0.5) * big, clouds[i % 3]);
    }
    // The count follows the area to keep the density even: 1024x512 gives 238 stars. The separate
    // seed means that changes to the glows leave the stars where they are.
    kit::Starfield(cr, w, h, static_cast<int>(w * h / 2200), 48);
    double m = std::min(w, h);
    // The centre lies near the lower left corner, so only part of the planet is in view.
    double px = w * 0.1, py = h * 0.98, pr = m * 0.42;
    cairo_new_path(cr);
    Circle(cr, px, py, pr);
    // The light centre is moved up and to the right, which leaves the far rim dark.
    SetRadialGradient(cr, px + pr * 0.3, py - pr * 0.4, pr * 1.3, {0.98, 0.62, 0.35, 1},
                      {0.35, 0.08, 0.22, 1});
    cairo_fill(cr);
    cairo_new_path(cr);
    {
        // The ring is built squashed; its pen is not.
        Saved squashed(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, -0.25);
        cairo_scale(cr, 1, 0.22);
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the ring, at
        // 1.45 times the planet's radius.
        cairo_arc(cr, 0, 0, pr * 1.45, M_PI, 2 * M_PI);
    }
    // The scope above has closed, so the matrix is back to normal while the ring's path is still
    // waiting to be stroked.
    Saved saved(cr);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.65, 0.7);
    cairo_set_line_width(cr, m * 0.012);
    cairo_stroke(cr);
}

void NebulaBrigadeEmblem(cairo_t* cr) {
    // Laser bolts ahead of the ship.
    for (double x : {150.0, 362.0}) {
        // The two bolts stand 106 px either side of the middle line at x = 256. The glow goes
        // first so that the bright bolt lies on top.
        Glow(cr, x, 150, 60, {0.3, 0.9, 1.0, 0.5});
        cairo_set_source_rgba(cr, 0.75, 1.0, 1.0, 1);
        StrokeLine(cr, {{x, 40}, {x, 250}}, 8);
    }
    Glow(cr, 256, 420, 110, {1.0, 0.55, 0.15, 0.8});
    cairo_new_path(cr);
    // The flame is drawn before the hull, which then overlaps its root.
    cairo_move_to(cr, 230, 360);
    cairo_curve_to(cr, 230, 420, 250, 450, 256, 490);
    cairo_curve_to(cr, 262, 450, 282, 420, 282, 360);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 360, 490, {1.0, 0.95, 0.6, 1}, {1.0, 0.45, 0.1, 0.2});
    cairo_fill(cr);
    // Body and wings form one path and take the current source. The shadow uses it as a mask, and
    // the later call fills it with the gradient, which must be set first.
    auto hull = [](cairo_t* c) {
        cairo_new_path(c);
        PolygonPath(c, {{256, 50}, {298, 200}, {304, 330}, {256, 372}, {208, 330}, {214, 200}});
        PolygonPath(c, {{220, 220}, {86, 350}, {96, 392}, {226, 342}});
        PolygonPath(c, {{292, 220}, {426, 350}, {416, 392}, {286, 342}});
        cairo_fill(c);
    };
    kit::HardShadow(cr, hull, 0, 14, 0.35);
    Saved saved(cr);
    // 86 and 426 are the wing tips, so one gradient runs across the whole ship.
    kit::HorizontalGradient(cr, 86, 426, {0.60, 0.66, 0.80, 1}, {0.96, 0.98, 1.0, 1});
    hull(cr);
    cairo_set_source_rgba(cr, 1.0, 0.55, 0.12, 1);
    cairo_new_path(cr);
    // The second stripe mirrors the first around x = 256: each x becomes 512 - x, as 200 becomes
    // 312. Keep the pair in step.
    PolygonPath(cr, {{200, 262}, {130, 330}, {140, 346}, {206, 300}});
    PolygonPath(cr, {{312, 262}, {382, 330}, {372, 346}, {306, 300}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 256, 186);
    // Narrows the circle to about 22 px either side. Its height stays 48 px each way from 186,
    // which gives the 138 to 234 span of the gradient below.
    cairo_scale(cr, 0.45, 1);
    Circle(cr, 0, 0, 48);
    cairo_restore(cr);
    SetVerticalGradient(cr, 138, 234, {0.7, 1.0, 1.0, 1}, {0.0, 0.45, 0.75, 1});
    cairo_fill(cr);
    kit::Sparkle(cr, 246, 160, 14, palette::kWhite);
}

}  // namespace uiart::scene

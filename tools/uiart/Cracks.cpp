// The cracked-windscreen overlay: cracks radiating from an impact point, joined by the rings of
// a spider-web break, with a shattered core. The geometry comes from a fixed seed in base
// pixels, so the base picture and its @2x twin show the same break.
#include <cmath>
#include <vector>

#include "tools/uiart/Gauges.h"
#include "tools/uiart/Random.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

struct Crack {
    std::vector<Point> points;
    double width0 = 2.0;  ///< width at the first point
    double width1 = 0.6;  ///< width at the last point
};

struct Break {
    Point impact;
    std::vector<Crack> cracks;
};

bool Outside(Point p, double w, double h) {
    return p.first < -30 || p.second < -30 || p.first > w + 30 || p.second > h + 30;
}

// A crack that wanders from `start` in direction `angle` for up to `length`.
Crack Wander(Point start, double angle, double length, double width0, double width1, double w,
             double h, Random& rng) {
    Crack c{{start}, width0, width1};
    double heading = angle;
    double travelled = 0;
    Point p = start;
    while (travelled < length && !Outside(p, w, h)) {
        double step = rng.Range(18, 44);
        heading = heading + rng.Range(-0.24, 0.24);
        heading = heading * 0.8 + angle * 0.2;  // cracks keep their overall direction
        p = {p.first + step * std::cos(heading), p.second + step * std::sin(heading)};
        c.points.push_back(p);
        travelled += step;
    }
    return c;
}

// The point of a ray about `radius` from the impact (the ray's last point if it ends sooner).
Point AtRadius(const Crack& ray, Point impact, double radius) {
    for (const Point& p : ray.points) {
        if (std::hypot(p.first - impact.first, p.second - impact.second) >= radius) {
            return p;
        }
    }
    return ray.points.back();
}

Break MakeBreak(double w, double h) {
    Random rng(0x11A7E5C0FFEEull);
    Break b;
    b.impact = {w * 0.64, h * 0.40};
    const int rays = 17;
    double diag = std::hypot(w, h);
    std::vector<Crack> rayList;
    for (int k = 0; k < rays; ++k) {
        double angle = 2 * M_PI * k / rays + rng.Range(-0.14, 0.14);
        Point start{b.impact.first + 5 * std::cos(angle), b.impact.second + 5 * std::sin(angle)};
        Crack ray = Wander(start, angle, diag * rng.Range(0.35, 0.9), 2.8, 0.7, w, h, rng);
        for (std::size_t i = 3; i + 1 < ray.points.size(); ++i) {
            if (rng.Chance(0.13)) {
                double side = rng.Chance(0.5) ? 1 : -1;
                double branchAngle = angle + side * rng.Range(0.35, 0.8);
                b.cracks.push_back(
                    Wander(ray.points[i], branchAngle, rng.Range(50, 200), 1.4, 0.5, w, h, rng));
            }
        }
        rayList.push_back(ray);
    }
    const double radii[] = {26, 58, 105, 175, 270};
    const double chance[] = {0.95, 0.85, 0.7, 0.5, 0.3};
    for (int ring = 0; ring < 5; ++ring) {
        for (int k = 0; k < rays; ++k) {
            if (!rng.Chance(chance[ring])) {
                continue;
            }
            double radius = radii[ring] * rng.Range(0.85, 1.15);
            Point a = AtRadius(rayList[static_cast<std::size_t>(k)], b.impact, radius);
            Point c = AtRadius(rayList[static_cast<std::size_t>((k + 1) % rays)], b.impact, radius);
            Point mid{(a.first + c.first) / 2, (a.second + c.second) / 2};
            double pull = rng.Range(0.88, 0.97);
            mid = {b.impact.first + (mid.first - b.impact.first) * pull + rng.Range(-3, 3),
                   b.impact.second + (mid.second - b.impact.second) * pull + rng.Range(-3, 3)};
            double width = 1.6 - ring * 0.2;
            b.cracks.push_back({{a, mid, c}, width, width * 0.8});
        }
    }
    // The shattered core: short splinters around the impact.
    for (int i = 0; i < 40; ++i) {
        double ang = rng.Range(0, 2 * M_PI);
        double r0 = rng.Range(0, 22);
        double len = rng.Range(4, 13);
        double turn = ang + rng.Range(-1.2, 1.2);
        Point p0{b.impact.first + r0 * std::cos(ang), b.impact.second + r0 * std::sin(ang)};
        Point p1{p0.first + len * std::cos(turn), p0.second + len * std::sin(turn)};
        b.cracks.push_back({{p0, p1}, 1.0, 0.6});
    }
    for (Crack& ray : rayList) {
        b.cracks.push_back(std::move(ray));
    }
    return b;
}

// Strokes every crack with its width tapering along it; `grow` widens and (dx, dy) shifts.
void StrokeCracks(cairo_t* cr, const Break& b, double grow, double factor, double dx, double dy) {
    for (const Crack& c : b.cracks) {
        std::size_t n = c.points.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            double t = n > 2 ? static_cast<double>(i) / static_cast<double>(n - 2) : 0.0;
            double width = (c.width0 + (c.width1 - c.width0) * t) * factor + grow;
            cairo_move_to(cr, c.points[i].first + dx, c.points[i].second + dy);
            cairo_line_to(cr, c.points[i + 1].first + dx, c.points[i + 1].second + dy);
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        }
    }
}

// One layer of all cracks in one colour, composited once so overlapping strokes do not darken.
void Layer(cairo_t* cr, const Break& b, Rgba color, double grow, double factor, double dx,
           double dy) {
    cairo_push_group(cr);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeCracks(cr, b, grow, factor, dx, dy);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, color.a);
}

}  // namespace

void DrawCrackedGlass(Art& art) {
    cairo_t* cr = art.cr();
    Break b = MakeBreak(art.width(), art.height());
    Saved saved(cr);
    // A milky haze where the glass is crushed.
    SetRadialGradient(cr, b.impact.first, b.impact.second, 95, palette::kWhite.WithAlpha(0.28),
                      palette::kWhite.WithAlpha(0.0));
    cairo_paint(cr);
    Layer(cr, b, {0, 0.02, 0.05, 0.35}, 1.6, 1.0, 1.1, 1.3);
    Layer(cr, b, palette::kWhite.WithAlpha(0.55), 0.0, 1.0, 0, 0);
    Layer(cr, b, palette::kWhite.WithAlpha(0.9), 0.0, 0.4, -0.3, -0.3);
}

}  // namespace uiart

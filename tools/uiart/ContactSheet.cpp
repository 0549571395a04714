/*
 * Composes finished sprite PNGs into pictures for a person to look at. Both entry points read the
 * images from disk, so the sprites must have been written under the resources folder first. An
 * image that fails to load leaves its place empty and does not count as a failure; only an output
 * picture that cannot be written does. The sheets are laid out in two passes, one to measure and
 * one to draw, while the driving screen uses fixed coordinates. Each picture ends in one shared
 * step that releases the drawing objects and reports the result.
 */
#include "tools/uiart/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/uiart/Shapes.h"
#include "tools/uiart/Text.h"

namespace uiart {

namespace {

// The prefix is compared with the start of a sprite's path. Its trailing slash keeps it from
// matching a longer folder name, and WriteContactSheet relies on that slash when it builds file
// names.
struct Section {
    const char* prefix;
    const char* title;
};

// Sections appear on the full sheet in this order. A sprite whose path starts with none of these
// prefixes is shown on no sheet, so a new folder needs an entry here.
const Section kSections[] = {{"UI/Hud/", "Driving HUD (UI/Hud)"},
                             {"UI/Common/", "Menus and garage (UI/Common)"},
                             {"UI/Dialog/", "Dialogs (UI/Dialog)"},
                             {"SelfAds/Image/", "Self-promotion (SelfAds/Image)"}};

// Cairo reports a failed load through a non-null error surface, which still has to be destroyed.
// Callers get null instead, and own a non-null result.
cairo_surface_t* LoadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Half sky, half road: translucent art must read on both.
void Backdrop(cairo_t* cr, double x, double y, double w, double h) {
    Saved saved(cr);
    cairo_rectangle(cr, x, y, w, h / 2);
    SetVerticalGradient(cr, y, y + h / 2, {0.42, 0.60, 0.78, 1}, {0.72, 0.82, 0.88, 1});
    cairo_fill(cr);
    cairo_rectangle(cr, x, y + h / 2, w, h / 2);
    SetVerticalGradient(cr, y + h / 2, y + h, {0.30, 0.31, 0.33, 1}, {0.20, 0.21, 0.23, 1});
    cairo_fill(cr);
    // The dashes are 14 on and 10 off. The dash pattern belongs to the saved state, so it does not
    // carry over to later strokes.
    double dashes[] = {14, 10};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, x, y + h * 0.78);
    cairo_line_to(cr, x + w, y + h * 0.78);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Centres the image in the box, shrinking it if needed but never enlarging it. A 240 x 28 image in
// a 188 x 168 box gets the scale 188 / 240 = 0.78, becomes about 188 x 22 and is moved down by 73.
void Place(cairo_t* cr, cairo_surface_t* image, double x, double y, double w, double h) {
    double iw = cairo_image_surface_get_width(image);
    double ih = cairo_image_surface_get_height(image);
    double s = std::min({1.0, w / iw, h / ih});
    Saved saved(cr);
    cairo_translate(cr, x + (w - iw * s) / 2, y + (h - ih * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
}

// Without a slash the search yields npos, and adding 1 wraps to 0, so the whole path is returned.
std::string Leaf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Takes over both the surface and the context; the caller must not touch either afterwards,
// whatever the result.
bool Finish(cairo_surface_t* sheet, cairo_t* cr, const std::string& file) {
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "uiart: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.c_str());
    return true;
}

// Lays out the sprites of the given sections on one sheet.
bool Sheet(const std::string& file, const std::string& resources,
           const std::vector<SpriteRecipe>& sprites, const std::vector<Section>& sections,
           const std::string& suffix) {
    // Each grid step is 208 px both ways: 200 + 8 across and 180 + 20 + 8 down. The sheet is 10 *
    // 208 + 8 = 2088 px wide.
    const int cols = 10, cellW = 200, cellH = 180, labelH = 20, headerH = 48, pad = 8;
    int height = 0;
    // The surface needs its height up front, so this pass counts with the same prefix test the
    // drawing loop uses. If the two differed, rows would be cut off or left blank.
    for (const Section& sec : sections) {
        int n = static_cast<int>(std::count_if(sprites.begin(), sprites.end(), [&](const auto& s) {
            return s.path.rfind(sec.prefix, 0) == 0;
        }));
        // The division rounds up: 23 sprites give (23 + 9) / 10 = 3 rows and 48 + 3 * 208 = 672
        // px. A section without sprites still takes its heading height.
        height += headerH + ((n + cols - 1) / cols) * (cellH + labelH + pad);
    }
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * (cellW + pad) + pad, height + pad);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.08, 0.09, 0.11);
    cairo_paint(cr);
    double y = 0;
    for (const Section& sec : sections) {
        UseFont(cr, Font::Bold, 22);
        cairo_move_to(cr, pad, y + 32);
        cairo_set_source_rgb(cr, 1, 0.8, 0.4);
        cairo_show_text(cr, sec.title);
        y += headerH;
        // Counts only the sprites of this section, so those skipped leave no holes in the grid.
        int i = 0;
        for (const SpriteRecipe& s : sprites) {
            if (s.path.rfind(sec.prefix, 0) != 0) {
                continue;
            }
            // Sprite 23 lands in column 3 of row 2, at x 8 + 3 * 208 = 632.
            double x = pad + (i % cols) * (cellW + pad);
            double cy = y + (i / cols) * (cellH + labelH + pad);
            Backdrop(cr, x, cy, cellW, cellH);
            // The backdrop is already down and the label follows in either case, so a missing
            // picture shows as an empty, named cell.
            if (cairo_surface_t* img = LoadPng(resources + "/" + s.path + suffix + ".png")) {
                Place(cr, img, x + 6, cy + 6, cellW - 12, cellH - 12);
                cairo_surface_destroy(img);
            }
            std::string label = Leaf(s.path);
            UseFont(cr, Font::Condensed, FitSize(cr, Font::Condensed, label, 13, cellW - 8));
            cairo_move_to(cr, x + 2, cy + cellH + 15);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_show_text(cr, label.c_str());
            ++i;
        }
        y += ((i + cols - 1) / cols) * (cellH + labelH + pad);
    }
    return Finish(sheet, cr, file);
}

}  // namespace

// Stops at the first sheet that cannot be written; those written before it stay on disk.
bool WriteContactSheet(const std::string& file, const std::string& resources,
                       const std::vector<SpriteRecipe>& sprites) {
    std::vector<Section> all(std::begin(kSections), std::end(kSections));
    if (!Sheet(file, resources, sprites, all, "")) {
        return false;
    }
    // One sheet per group as well, small enough to look at in one go.
    std::string stem = file.substr(0, file.rfind('.'));
    for (const Section& sec : kSections) {
        // The trailing slash has to go first, or the search for the last one would leave an empty
        // name. "UI/Hud/" becomes "UI/Hud" and then "Hud", giving a file such as stem-Hud.png.
        std::string name = sec.prefix;
        name = name.substr(0, name.size() - 1);
        name = name.substr(name.find_last_of('/') + 1);
        // Only the UI folders get a second sheet made from the @2x pictures.
        bool twins = std::string(sec.prefix).rfind("UI/", 0) == 0;
        if (!Sheet(stem + "-" + name + ".png", resources, sprites, {sec}, "") ||
            (twins && !Sheet(stem + "-" + name + "@2x.png", resources, sprites, {sec}, "@2x"))) {
            return false;
        }
    }
    return true;
}

// Paints from back to front: scenery, HUD sprites, boost fill, readouts and, if broken, the
// cracked glass over everything.
bool WriteHudMock(const std::string& file, const std::string& resources, bool broken) {
    const double w = 1280, h = 720;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(sheet);
    // A stand-in for the game's view: sky, verges and a four-lane road to the horizon.
    cairo_rectangle(cr, 0, 0, w, h * 0.45);
    SetVerticalGradient(cr, 0, h * 0.45, {0.36, 0.58, 0.82, 1}, {0.80, 0.86, 0.90, 1});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h * 0.45, w, h * 0.55);
    SetVerticalGradient(cr, h * 0.45, h, {0.35, 0.52, 0.30, 1}, {0.22, 0.40, 0.18, 1});
    cairo_fill(cr);
    // The road narrows from 1536 px at the bottom edge, overshooting the picture on both sides, to
    // about 77 px at the horizon.
    PolygonPath(cr, {{w * 0.47, h * 0.45}, {w * 0.53, h * 0.45}, {w * 1.1, h}, {-w * 0.1, h}});
    SetVerticalGradient(cr, h * 0.45, h, {0.40, 0.41, 0.43, 1}, {0.22, 0.23, 0.25, 1});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    // Three lines part the four lanes. In the helper below, t is 0 at the horizon and 1 at the
    // bottom edge, where lane 0.25 lies 384 px from the centre, a quarter of the road's width
    // there.
    for (double lane : {-0.25, 0.0, 0.25}) {
        for (int i = 0; i < 6; ++i) {
            double t0 = 0.08 + i * 0.16, t1 = t0 + 0.07;
            auto at = [&](double t) {
                return Point{w * 0.5 + lane * w * 1.2 * t, h * 0.45 + h * 0.55 * t};
            };
            PolygonPath(cr, {at(t0),
                             at(t1),
                             {at(t1).first + 4 * t1, at(t1).second},
                             {at(t0).first + 4 * t0, at(t0).second}});
            // Nearer dashes get a thicker line, from about 2.5 px at the far end to 7.3 px for the
            // last one.
            cairo_set_line_width(cr, 2 + 6 * t0);
            cairo_stroke(cr);
        }
    }
    // The position is the image's top left corner in the mock; the angle is in degrees about the
    // image's centre.
    struct Item {
        const char* path;
        double x, y;
        double angle = 0;
    };
    // Later entries cover earlier ones, so the pointer has to follow the dial it lies on.
    const Item items[] = {
        {"UI/Hud/Btn_Pause", 24, 20},           {"UI/Hud/Btn_Retry", 112, 20},
        {"UI/Hud/Gauge_BoostFrame", 496, 20},   {"UI/Hud/Cam_Driver", 820, 20},
        {"UI/Hud/Cam_Bonnet", 904, 20},         {"UI/Hud/Cam_Chase_On", 988, 20},
        {"UI/Hud/Cam_HighChase", 1072, 20},     {"UI/Hud/Cam_Orbit", 1156, 20},
        {"UI/Hud/Btn_SteerLeft", 30, 560},      {"UI/Hud/Btn_SteerRight", 172, 560},
        {"UI/Hud/Btn_Horn", 318, 600},          {"UI/Hud/Dial_Speed", 512, 454},
        {"UI/Hud/Dial_Pointer", 512, 454, -30}, {"UI/Hud/Btn_Reverse", 870, 600},
        {"UI/Hud/Btn_Boost", 960, 560},         {"UI/Hud/Pedal_Brake", 950, 420},
        {"UI/Hud/Pedal_Gas", 1130, 520},
    };
    for (const Item& it : items) {
        cairo_surface_t* img = LoadPng(resources + "/" + it.path + ".png");
        if (!img) {
            continue;
        }
        double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        Saved saved(cr);
        // Moving the origin to the image's centre before rotating makes it turn in place; the
        // source offset of minus half its size then puts it back around that origin.
        cairo_translate(cr, it.x + iw / 2, it.y + ih / 2);
        cairo_rotate(cr, it.angle * M_PI / 180);
        cairo_set_source_surface(cr, img, -iw / 2, -ih / 2);
        cairo_paint(cr);
        cairo_surface_destroy(img);
    }
    if (cairo_surface_t* fill = LoadPng(resources + "/UI/Hud/Gauge_BoostFill.png")) {
        Saved saved(cr);
        // The fill starts 46 px right of and 12 px below the frame's corner. Clipping to 230 * 0.6
        // = 138 px shows a gauge at 60 percent without squeezing the picture.
        cairo_rectangle(cr, 496 + 46, 20 + 12, 230 * 0.6, 22);
        cairo_clip(cr);
        cairo_set_source_surface(cr, fill, 496 + 46, 20 + 12);
        cairo_paint(cr);
        cairo_surface_destroy(fill);
    }
    UseFont(cr, Font::Bold, 34);
    cairo_set_source_rgb(cr, 1, 1, 1);
    CenteredTextPath(cr, "87", 640, 580);
    cairo_fill(cr);
    UseFont(cr, Font::Bold, 20);
    CenteredTextPath(cr, "3", 640, 650);
    cairo_fill(cr);
    if (broken) {
        if (cairo_surface_t* glass = LoadPng(resources + "/UI/Hud/Overlay_CrackedGlass.png")) {
            cairo_set_source_surface(cr, glass, 0, 0);
            cairo_paint(cr);
            cairo_surface_destroy(glass);
        }
    }
    return Finish(sheet, cr, file);
}

}  // namespace uiart

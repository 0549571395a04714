// Sprites of the driving screen: pedals, round control buttons, the camera-view buttons with
// their selected look, the on-screen steering wheel and the control choices of the pause screen.
#include <cmath>

#include "tools/uiart/Effects.h"
#include "tools/uiart/Gauges.h"
#include "tools/uiart/SceneKit.h"
#include "tools/uiart/Sprites.h"
#include "tools/uiart/Text.h"
#include "tools/uiart/Widgets.h"

namespace uiart {

namespace {

using namespace palette;

// A pedal: a dark plate with an accent rim, a brushed metal pad with rubber grooves across it,
// and an accent hinge bar below the pad.
void Pedal(Art& a, Rgba accent, int grooves) {
    double w = a.width(), h = a.height();
    // Leaves 8 units at the sides, 6 above and 12 below the plate. For the 112 x 176 throttle the
    // plate is 96 x 158.
    double px = 8, py = 6, pw = w - 16, ph = h - 18;
    auto body = [=](cairo_t* c) { RoundedRect(c, px, py, pw, ph, 18); };
    Plate(a, body, py, py + ph, Tone::Dark);
    AccentRim(a, body, accent, 2.5);
    cairo_t* cr = a.cr();
    // The pad starts 11 units inside the plate and ends 27 above its bottom, since 38 = 11 + 27.
    // That strip holds the hinge bar: 8 units of space, 8 of bar and 11 left over.
    double padX = px + 11, padY = py + 11, padW = pw - 22, padH = ph - 38;
    // Fills with whatever source is current, so the same closure serves as silhouette for the
    // shadow and as the metal pad itself.
    auto pad = [=](cairo_t* c) {
        cairo_new_path(c);
        RoundedRect(c, padX, padY, padW, padH, 12);
        cairo_fill(c);
    };
    PaintShadow(a, pad, {2.5, 0, 1.5, palette::kShadow});
    Saved saved(cr);
    SetVerticalGradient(cr, padY, padY + padH, {0.86, 0.89, 0.94, 1}, {0.52, 0.56, 0.63, 1});
    pad(cr);
    // The fill inside `pad` consumed its path, so the outline is built again as a clip; it keeps
    // the sheen and highlight within the rounded corners.
    cairo_new_path(cr);
    RoundedRect(cr, padX, padY, padW, padH, 12);
    cairo_clip(cr);
    // Brushed-metal sheen.
    kit::HorizontalGradient(cr, padX, padX + padW, kWhite.WithAlpha(0.14), kBlack.WithAlpha(0.10));
    cairo_paint(cr);
    SetVerticalGradient(cr, padY, padY + padH * 0.4, kWhite.WithAlpha(0.35), kWhite.WithAlpha(0));
    cairo_paint(cr);
    // Grooves sit at whole multiples of the gap, which leaves a full gap at both ends. The
    // throttle has 120 / 7 = 17.1 and a groove height of 8.6; the brake has 72 / 5 = 14.4 and 7.2.
    // The cap of 9 takes effect once the gap exceeds 18.
    double gap = padH / (grooves + 1);
    double grooveH = std::min(9.0, gap * 0.5);
    for (int i = 1; i <= grooves; ++i) {
        double y = padY + gap * i - grooveH / 2;
        cairo_new_path(cr);
        RoundedRect(cr, padX + 8, y, padW - 16, grooveH, grooveH / 2);
        SetVerticalGradient(cr, y, y + grooveH, {0.05, 0.07, 0.10, 1}, {0.20, 0.23, 0.28, 1});
        cairo_fill(cr);
        cairo_new_path(cr);
        // A light line just under the groove makes it look sunken. It is shortened by the end
        // radius at both sides, so it runs along the straight part of the lower edge.
        cairo_move_to(cr, padX + 8 + grooveH / 2, y + grooveH + 0.8);
        cairo_line_to(cr, padX + padW - 8 - grooveH / 2, y + grooveH + 0.8);
        SetSource(cr, kWhite.WithAlpha(0.6));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The hinge lies below the pad and would be cut away by the pad's clip. This removes every
    // clip on the context, not just the one set above.
    cairo_reset_clip(cr);
    double hingeW = pw * 0.42;
    cairo_new_path(cr);
    RoundedRect(cr, w / 2 - hingeW / 2, padY + padH + 8, hingeW, 8, 4);
    SetSource(cr, accent);
    cairo_fill(cr);
}

void SteeringWheel(Art& a) {
    cairo_t* cr = a.cr();
    // For the 256-unit image c = 128, the rim's outer radius is 120 and its inner radius 98.
    const double c = a.width() / 2, rOut = c - 8, rIn = rOut - 22;
    auto rim = [=](cairo_t* k) {
        cairo_new_path(k);
        Circle(k, c, c, rOut);
        Circle(k, c, c, rIn);
        // Even-odd makes the inner circle a hole whichever way the two circles are wound. The rule
        // stays set on the context after the call, so later fills under the same save inherit it.
        cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(k);
    };
    auto spokes = [=](cairo_t* k) {
        cairo_new_path(k);
        // The side spokes run 4 units into the rim and start 30 from the centre, inside the hub's
        // radius of 38, so rim and hub hide their ends. The lower spoke follows the same scheme.
        PolygonPath(
            k, {{c - rIn - 4, c - 12}, {c - 30, c - 18}, {c - 30, c + 20}, {c - rIn - 4, c + 26}});
        PolygonPath(
            k, {{c + rIn + 4, c - 12}, {c + 30, c - 18}, {c + 30, c + 20}, {c + rIn + 4, c + 26}});
        PolygonPath(
            k, {{c - 18, c + 30}, {c + 18, c + 30}, {c + 14, c + rIn + 4}, {c - 14, c + rIn + 4}});
        cairo_fill(k);
    };
    // Both shadows are painted before any metal; otherwise the shadow of one part would darken the
    // other.
    PaintShadow(a, rim, kPanelShadow);
    PaintShadow(a, spokes, kSoftShadow);
    {
        Saved saved(cr);
        SetVerticalGradient(cr, c - rOut, c + rOut, {0.20, 0.25, 0.33, 0.96},
                            {0.05, 0.07, 0.10, 0.96});
        // Spokes first, so that the rim is laid over their outer ends.
        spokes(cr);
        SetVerticalGradient(cr, c - rOut, c + rOut, {0.24, 0.29, 0.37, 0.97},
                            {0.06, 0.08, 0.12, 0.97});
        rim(cr);
        // Light on the rim's outer edge, a darker line on its inner edge, grip ridges.
        cairo_new_path(cr);
        // Half the line width inside the edge: a 2-unit stroke at rOut - 1 covers 118 to 120 and
        // does not spill over the rim. The inner line at rIn + 1 is placed the same way.
        cairo_arc(cr, c, c, rOut - 1, 0, 2 * M_PI);
        SetVerticalGradient(cr, c - rOut, c + rOut, kWhite.WithAlpha(0.45), kWhite.WithAlpha(0.08));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, c, c, rIn + 1, 0, 2 * M_PI);
        SetSource(cr, kBlack.WithAlpha(0.45));
        cairo_stroke(cr);
        SetSource(cr, kWhite.WithAlpha(0.10));
        cairo_set_line_width(cr, 2);
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 7; ++i) {
                // Seven ridges on each side of twelve o'clock, from 0.55 to 1.09 rad (about 32° to
                // 62°) away from it. `side` takes the values -1 and 1, which mirrors them.
                double ang = -M_PI / 2 + side * (0.55 + i * 0.09);
                cairo_move_to(cr, c + (rIn + 4) * std::cos(ang), c + (rIn + 4) * std::sin(ang));
                cairo_line_to(cr, c + (rOut - 4) * std::cos(ang), c + (rOut - 4) * std::sin(ang));
            }
        }
        // One stroke for the 14 separate lines, each begun by its own move_to.
        cairo_stroke(cr);
        // The centre mark at twelve o'clock shows how far the wheel is turned.
        cairo_new_path(cr);
        // A short thick arc along the middle of the rim: radius 109 and width 22 - 4 = 18 leave 2
        // units of rim on each side. Butt caps hold it to 0.09 rad either way, about 5°.
        cairo_arc(cr, c, c, (rOut + rIn) / 2, -M_PI / 2 - 0.09, -M_PI / 2 + 0.09);
        SetSource(cr, kAmber);
        cairo_set_line_width(cr, rOut - rIn - 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    // Drawn last and outside the block above, covering the inner ends of the spokes and free of
    // the fill rule set by `rim`.
    RoundPlate(a, c, c, 38, Tone::Dark);
    AccentRim(
        a, [=](cairo_t* k) { Circle(k, c, c, 38); }, kCyan, 2.5);
    DrawTitle(a, "LR", c, c, {Font::BoldOblique, 24, kWhite, {0.85, 0.95, 1.0, 1}, 0, {}, true});
}

void ChoiceTile(Art& a, bool selected) {
    double w = a.width(), h = a.height();
    // Adds the outline to the path without painting it. Its lower edge is 5 + (h - 13) = h - 8,
    // the value given to Plate below; the two must change together.
    auto body = [=](cairo_t* c) { RoundedRect(c, 6, 5, w - 12, h - 13, 20); };
    if (selected) {
        PaintGlow(
            a,
            [&](cairo_t* c) {
                body(c);
                // The glow is made from a 4-unit outline rather than a filled tile. It is painted
                // before the plate, which then covers the part falling inside.
                cairo_set_line_width(c, 4);
                cairo_stroke(c);
            },
            6, kCyan.WithAlpha(0.8));
    }
    Plate(a, body, 5, h - 8, Tone::Dark);
    if (selected) {
        AccentRim(a, body, kCyan, 3);
    }
}

SpriteRecipe Button(std::string name, int size, GlyphFn glyph, ButtonLook look, std::string use) {
    // The drawing closure outlives this call, so it must copy `glyph` and `look`; capturing them
    // by reference would leave it pointing at dead parameters.
    return {"UI/Hud/" + std::move(name), size, size, {1, 2}, {}, std::move(use), [=](Art& a) {
                RoundButton(a, glyph, look);
            }};
}

}  // namespace

std::vector<SpriteRecipe> HudSprites() {
    std::vector<SpriteRecipe> s;
    s.push_back(
        {"UI/Hud/Pedal_Gas", 112, 176, {1, 2}, {}, "throttle (btnThrottleA/G/W)", [](Art& a) {
             Pedal(a, kAmber, 6);
         }});
    s.push_back(
        {"UI/Hud/Pedal_Brake", 152, 128, {1, 2}, {}, "brake (btnBarkeA, btnBrakeG/W)", [](Art& a) {
             Pedal(a, kRed, 4);
         }});
    s.push_back(Button("Btn_Boost", 136, glyph::Flame, {Tone::Dark, kCyan, 0.5},
                       "boost / nitro, held (btnFull)"));
    s.push_back(Button("Btn_SteerLeft", 128, glyph::ArrowLeft, {Tone::Dark, {}, 0.46},
                       "steer left, held (btnSteerLeft)"));
    s.push_back(Button("Btn_SteerRight", 128, glyph::ArrowRight, {Tone::Dark, {}, 0.46},
                       "steer right, held (btnSteerRight)"));
    s.push_back(Button("Btn_Horn", 96, glyph::Horn, {Tone::Dark, {}, 0.56}, "horn (btnHorn)"));
    s.push_back(Button("Btn_Reverse", 96, glyph::LetterR, {Tone::Dark, {}, 0.5},
                       "reverse toggle, driving forward (btnToggleReversing)"));
    // Same size, letter and scale as the forward state and a different tone, so swapping the two
    // images does not move the letter.
    s.push_back(Button("Btn_Reverse_On", 96, glyph::LetterR, {Tone::Warm, {}, 0.5},
                       "reverse toggle while reversing"));
    s.push_back(Button("Btn_Pause", 80, glyph::Pause, {Tone::Dark, {}, 0.46}, "pause (btnPause)"));
    s.push_back(Button("Btn_Retry", 80, glyph::Retry, {Tone::Dark, {}, 0.54}, "retry (btnRetry)"));
    s.push_back(Button("Btn_Mirror", 80, glyph::Mirror, {Tone::Dark, {}, 0.64},
                       "rear-view mirror switch (btnMirrors)"));

    struct Cam {
        const char* name;
        GlyphFn glyph;
        const char* use;
    };
    const Cam cams[] = {
        {"Cam_Driver", glyph::CamDriver, "driver's-seat view"},
        {"Cam_Bonnet", glyph::CamBonnet, "bonnet view"},
        {"Cam_Chase", glyph::CamChase, "chase view"},
        {"Cam_HighChase", glyph::CamHighChase, "high chase view"},
        {"Cam_Orbit", glyph::CamOrbit, "orbit view"},
    };
    // Each view yields two recipes, ten in total: the plain button and an "_On" twin with the same
    // size and glyph but a cyan accent and its own glyph colour. A view added to the table gets
    // both without further code.
    for (const Cam& cam : cams) {
        s.push_back(Button(cam.name, 80, cam.glyph, {Tone::Dark, {}, 0.6},
                           std::string("camera button: ") + cam.use));
        // The explicit std::string is needed because two C strings cannot be joined with +.
        s.push_back(Button(std::string(cam.name) + "_On", 80, cam.glyph,
                           {Tone::Dark, kCyan, 0.6, {0.80, 0.97, 1.0, 1}},
                           std::string("camera button, selected: ") + cam.use));
    }
    s.push_back({"UI/Hud/Cam_Ring",
                 80,
                 80,
                 {1, 2},
                 {},
                 "selected-camera marker laid over any camera button (imgNextCam*)",
                 [](Art& a) { GlowRing(a, 40, 39, 35, kCyan, 4); }});

    // The drawing is centred on the middle of a square image, so turning the image about its
    // centre keeps the rim in place.
    s.push_back({"UI/Hud/Wheel_Steering",
                 256,
                 256,
                 {1, 2},
                 {},
                 "on-screen steering wheel (wheel control); rotates about its centre",
                 SteeringWheel});
    s.push_back({"UI/Hud/Choice_On",
                 160,
                 120,
                 {1, 2},
                 {28, 28, 28, 28},
                 "control choice tile, selected (sprOnOff[0])",
                 [](Art& a) { ChoiceTile(a, true); }});
    s.push_back({"UI/Hud/Choice_Off",
                 160,
                 120,
                 {1, 2},
                 {28, 28, 28, 28},
                 "control choice tile, not selected (sprOnOff[1])",
                 [](Art& a) { ChoiceTile(a, false); }});
    s.push_back(
        {"UI/Hud/Icon_ControlButtons", 72, 72, {1, 2}, {}, "control choice: buttons", [](Art& a) {
             GlyphIcon(a, glyph::ControlButtons);
         }});
    s.push_back({"UI/Hud/Icon_ControlTilt", 72, 72, {1, 2}, {}, "control choice: tilt", [](Art& a) {
                     GlyphIcon(a, glyph::ControlTilt);
                 }});
    s.push_back(
        {"UI/Hud/Icon_ControlWheel", 72, 72, {1, 2}, {}, "control choice: wheel", [](Art& a) {
             GlyphIcon(a, glyph::ControlWheel);
         }});
    // The gauges are part of this list, so a caller that also adds GaugeSprites itself would get
    // them twice.
    Append(s, GaugeSprites());
    return s;
}

}  // namespace uiart

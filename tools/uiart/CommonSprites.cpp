// Icons and round buttons of the menus, the garage and the result screens, the coin, the stars
// and the title logo.
#include <cmath>
#include <string>

#include "tools/uiart/Effects.h"
#include "tools/uiart/Sprites.h"
#include "tools/uiart/Text.h"
#include "tools/uiart/Widgets.h"

namespace uiart {

namespace {

using namespace palette;

// Paints from back to front: gold plate, inner disc with a rim, then the star. Positions come from
// the width alone, so the picture has to be square; at 64 the centre is 32 and r is 27.
void Coin(Art& a) {
    cairo_t* cr = a.cr();
    const double c = a.width() / 2, r = c - 5;
    RoundPlate(a, c, c - 1, r, Tone::Gold);
    Saved saved(cr);
    // Saved restores colours and line widths but not the path, which cairo keeps outside its saved
    // state, so leftovers are cleared by hand.
    cairo_new_path(cr);
    Circle(cr, c, c - 1, r * 0.74);
    SetVerticalGradient(cr, c - r, c + r, kGold, kGoldLight);
    // Keeps the circle so that the stroke below can draw the rim on the same path.
    cairo_fill_preserve(cr);
    SetSource(cr, kGoldDeep.WithAlpha(0.7));
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    // The embossed star: a dark offset under a light face.
    cairo_new_path(cr);
    // At r = 27 the dark star sits about 0.8 right of and 1.1 below the centre. The light one has
    // the same size, so only this offset leaves a dark edge visible.
    StarPath(cr, c + r * 0.03, c + r * 0.04, r * 0.46, r * 0.2);
    SetSource(cr, kGoldDeep.WithAlpha(0.55));
    cairo_fill(cr);
    StarPath(cr, c, c - r * 0.02, r * 0.46, r * 0.2);
    SetSource(cr, {1.0, 0.97, 0.80, 0.95});
    cairo_fill(cr);
}

// The filled star is a warm plate alone; the empty one is a dark plate with a thin, faint white
// outline on top.
void StarIcon(Art& a, bool filled) {
    cairo_t* cr = a.cr();
    const double c = a.width() / 2, r = c - 5;
    // One lambda gives the shape to both the plate and the outline, so they cannot drift apart. It
    // takes the context as a parameter and captures the numbers by value.
    auto star = [=](cairo_t* k) {
        cairo_new_path(k);
        StarPath(k, c, c + r * 0.05, r, r * 0.45);
    };
    if (filled) {
        Plate(a, star, c - r, c + r, Tone::Warm);
        return;
    }
    Plate(a, star, c - r, c + r, Tone::Dark);
    Saved saved(cr);
    star(cr);
    SetSource(cr, kWhite.WithAlpha(0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Paints streaks, then road, then title, so the letters lie on top where they meet. Heights are
// fixed numbers made for the 800 × 200 recipe below; only the right-hand ends and the title follow
// the width.
void Logo(Art& a) {
    cairo_t* cr = a.cr();
    const double w = a.width();
    const std::string title = "LANERUNNER";
    double size = FitSize(cr, Font::BoldOblique, title, 124, w - 120);
    // Speed streaks trailing to the left of the letters.
    {
        Saved saved(cr);
        const double ys[] = {64, 88, 112};
        const double lengths[] = {110, 150, 90};
        for (int i = 0; i < 3; ++i) {
            // The streaks begin left of the picture, at -36, -76 and -16, and are cut by its edge.
            // The first has therefore already faded in to about 0.95 * 36 / 110 = 0.31 opacity at
            // x = 0.
            double x1 = 74, x0 = x1 - lengths[i];
            cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, kCyan.r, kCyan.g, kCyan.b, 0);
            cairo_pattern_add_color_stop_rgba(p, 1, kCyan.r, kCyan.g, kCyan.b, 0.95);
            cairo_set_source(cr, p);
            // The context holds its own reference to the pattern, so ours can be dropped before
            // the fill; keeping it would leak one pattern per streak.
            cairo_pattern_destroy(p);
            cairo_new_path(cr);
            PolygonPath(cr,
                        {{x0, ys[i] - 1}, {x1, ys[i] - 4}, {x1 - 3, ys[i] + 4}, {x0, ys[i] + 1}});
            cairo_fill(cr);
        }
    }
    // The road under the title: a slanted strip with a dashed lane line and accent edges.
    auto road = [=](cairo_t* k) {
        // The bottom edge is the top edge moved 12 to the left, which makes the slant: at width
        // 800 the strip runs from 96 to 764 above and from 84 to 752 below.
        PolygonPath(k, {{96, 150}, {w - 36, 150}, {w - 48, 172}, {84, 172}});
    };
    Plate(a, road, 150, 172, Tone::Dark);
    {
        Saved saved(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 98, 151);
        cairo_line_to(cr, w - 38, 151);
        SetSource(cr, kAmber);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 86, 171);
        cairo_line_to(cr, w - 50, 171);
        SetSource(cr, kCyan);
        // Still uses the width of 3 set for the amber line.
        cairo_stroke(cr);
        double dashes[] = {34, 22};
        // Set after the two accent lines so that they stay solid. With a period of 56, the 630
        // units from 110 to 740 hold eleven full dashes and a last one of 14.
        cairo_set_dash(cr, dashes, 2, 0);
        // Art sets round caps, which would lengthen each dash by 2 at both ends and shrink the
        // gaps from 22 to 18. The end of the scope brings back the round caps and the solid line.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr, 110, 161);
        cairo_line_to(cr, w - 60, 161);
        SetSource(cr, kWhite.WithAlpha(0.9));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    DrawTitle(a, title, w / 2 + 20, 86,
              {Font::BoldOblique, size, kWhite, kAmber, 6, {0.03, 0.05, 0.09, 0.95}, true});
}

// Builds a recipe for a square button; nothing is drawn until its function is called with an Art.
// The lambda copies only glyph and look, so it outlives this call and is not affected by moving
// name and use.
SpriteRecipe Round(std::string name, int size, GlyphFn glyph, ButtonLook look, std::string use) {
    return {"UI/Common/" + std::move(name), size, size, {1, 2}, {}, std::move(use), [=](Art& a) {
                RoundButton(a, glyph, look);
            }};
}

// Same scheme as Round, but the glyph is drawn by GlyphIcon and there is no look to choose.
SpriteRecipe Icon(std::string name, int size, GlyphFn glyph, std::string use) {
    return {"UI/Common/" + std::move(name),      size, size, {1, 2}, {}, std::move(use),
            [=](Art& a) { GlyphIcon(a, glyph); }};
}

}  // namespace

std::vector<SpriteRecipe> CommonSprites() {
    // Buttons that need another tone or number spell out their own ButtonLook, as Btn_Play does
    // with 0.44.
    const ButtonLook dark{Tone::Dark, {}, 0.5};
    const ButtonLook warm{Tone::Warm, {}, 0.5};
    const ButtonLook cool{Tone::Cool, {}, 0.5};
    std::vector<SpriteRecipe> s;
    // Entries written out in full must carry the UI/Common/ prefix themselves; Round and Icon add
    // it to the names they are given.
    s.push_back(
        {"UI/Common/Icon_Coin", 64, 64, {1, 2}, {}, "coin (wallet, prices, rewards)", Coin});
    // The lambda fixes the bool, since a recipe's function receives just the Art.
    s.push_back({"UI/Common/Icon_Star", 64, 64, {1, 2}, {}, "star, earned", [](Art& a) {
                     StarIcon(a, true);
                 }});
    s.push_back({"UI/Common/Icon_StarEmpty", 64, 64, {1, 2}, {}, "star, not earned", [](Art& a) {
                     StarIcon(a, false);
                 }});
    s.push_back(
        Icon("Icon_Lock", 64, glyph::Lock, "lock (locked car overlay objLock, locked items)"));
    // Shares its glyph with Btn_FreeCoins, so a change to glyph::FreeCoins shows in both. Play,
    // Check and Close are likewise used by two sprites each.
    s.push_back(Icon("Icon_Video", 64, glyph::FreeCoins, "watch-a-video reward mark"));
    s.push_back(Icon("Icon_Speed", 48, glyph::Speed, "statistic: top speed"));
    s.push_back(Icon("Icon_Brake", 48, glyph::BrakeDisc, "statistic: brake"));
    s.push_back(Icon("Icon_Boost", 48, glyph::Flame, "statistic: boost reserve (fuel)"));
    s.push_back(Icon("Icon_Accel", 48, glyph::Acceleration, "statistic: acceleration"));
    s.push_back(Icon("Icon_Check", 48, glyph::Check, "confirmation tick"));

    s.push_back(Round("Btn_Close", 72, glyph::Close, {Tone::Dark, {}, 0.44},
                      "close (btnClose, btnClose2, BtnClose)"));
    s.push_back(Round("Btn_Back", 80, glyph::Back, dark, "back (btnBack)"));
    s.push_back(Round("Btn_Settings", 88, glyph::Cog, {Tone::Dark, {}, 0.54},
                      "settings (btnSet, btnShowSet)"));
    s.push_back(Round("Btn_SoundOn", 88, glyph::SoundOn, dark, "sound on (btnSound)"));
    // The off state is a sprite of its own, with another glyph and the Disabled tone, rather than
    // a tint of the on state.
    s.push_back(Round("Btn_SoundOff", 88, glyph::SoundOff, {Tone::Disabled, {}, 0.5},
                      "sound off (btnSound)"));
    s.push_back(Round("Btn_Music", 88, glyph::Music, dark, "music on"));
    s.push_back(Round("Btn_MusicOff", 88, glyph::MusicOff, {Tone::Disabled, {}, 0.5}, "music off"));
    s.push_back(Round("Btn_Share", 96, glyph::Share, dark, "share (btnShare)"));
    s.push_back(Round("Btn_Rate", 96, glyph::ThumbUp, dark, "rate the game (btnRate)"));
    s.push_back(Round("Btn_Leaderboard", 96, glyph::Leaderboard, dark, "leaderboard (btnRank)"));
    s.push_back(Round("Btn_Achievements", 96, glyph::Trophy, dark,
                      "achievements (btnLevel on garage and over screens)"));
    s.push_back(Round("Btn_FreeCoins", 96, glyph::FreeCoins, warm,
                      "free coins for a video (btnGetFree, btnFree)"));
    s.push_back(
        Round("Btn_Garage", 96, glyph::Garage, dark, "garage / shop (btnMenu, btnYesQuit)"));
    s.push_back(Round("Btn_Play", 160, glyph::Play, {Tone::Warm, {}, 0.44}, "play (btnPlay)"));
    s.push_back(Round("Btn_Prev", 80, glyph::ChevronLeft, {Tone::Dark, {}, 0.46},
                      "previous car / page (btnPreCar, btnPre, btnLeft)"));
    s.push_back(Round("Btn_Next", 80, glyph::ChevronRight, {Tone::Dark, {}, 0.46},
                      "next car / page / level (btnNextCar, btnNext, btnRight)"));
    s.push_back(Round("Btn_Retry", 88, glyph::Retry, dark, "restart (btnRestart, btnShowRestart)"));
    s.push_back(Round("Btn_Resume", 88, glyph::Play, {Tone::Warm, {}, 0.44}, "resume (btnResume)"));
    s.push_back(Round("Btn_Upgrade", 64, glyph::Plus, {Tone::Warm, {}, 0.42},
                      "upgrade a statistic (btnUpSpeed/Fuel/Brake/Acc)"));
    s.push_back(Round("Btn_Color", 88, glyph::Drop, dark, "colour window (btnColor)"));
    s.push_back(Round("Btn_MoreGames", 96, glyph::MoreGames, cool, "more games (btnMore)"));
    s.push_back(Round("Btn_Exit", 88, glyph::Exit, dark, "exit (btnExit, btnShowQuit)"));
    s.push_back(Round("Btn_Privacy", 72, glyph::Shield, {Tone::Dark, {}, 0.5},
                      "privacy information (btnPrivate)"));
    s.push_back(Round("Btn_Confirm", 88, glyph::Check, {Tone::Warm, {}, 0.46},
                      "yes / apply (btnYes, btnYesRestart, btnApplyColor)"));
    s.push_back(Round("Btn_Cancel", 88, glyph::Close, {Tone::Dark, {}, 0.4},
                      "no / cancel (btnNo, btnNoRestart, btnNoQuit, btnCancel)"));
    // The size has to agree with the fixed coordinates in Logo, whose road reaches down to 172 of
    // the 200 units.
    s.push_back({"UI/Common/Logo_Title", 800, 200, {1, 2}, {}, "title logo of the menu", Logo});
    // The widget sprites join the same list, so a caller that also added WidgetSprites would get
    // them twice.
    Append(s, WidgetSprites());
    return s;
}

}  // namespace uiart

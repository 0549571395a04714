// Glyphs: the white pictograms drawn on buttons and icons. Each draws in a 100 × 100 box with the
// context's current source (and may clear holes with CAIRO_OPERATOR_CLEAR); DrawGlyph places one
// at any size and colour over its soft shadow.
#pragma once

#include <cairo.h>

#include "tools/uiart/Art.h"
#include "tools/uiart/Color.h"

namespace uiart {

using GlyphFn = void (*)(cairo_t*);

/// Draws the glyph in a square of `size` centred on (cx, cy), with a soft shadow when asked.
void DrawGlyph(Art& art, GlyphFn glyph, double cx, double cy, double size,
               Rgba color = palette::kWhite, bool shadow = true);

/// Switches the context to erasing, for holes cut into a glyph.
void BeginClear(cairo_t* cr);
void EndClear(cairo_t* cr);

namespace glyph {

// Driving controls (GlyphsHud.cpp).
void ArrowLeft(cairo_t* cr);
void ArrowRight(cairo_t* cr);
void Horn(cairo_t* cr);
void LetterR(cairo_t* cr);
void Pause(cairo_t* cr);
void Retry(cairo_t* cr);
void Flame(cairo_t* cr);
void CamDriver(cairo_t* cr);
void CamBonnet(cairo_t* cr);
void CamChase(cairo_t* cr);
void CamHighChase(cairo_t* cr);
void CamOrbit(cairo_t* cr);
void ControlButtons(cairo_t* cr);
void ControlTilt(cairo_t* cr);
void ControlWheel(cairo_t* cr);
void Mirror(cairo_t* cr);
void Speed(cairo_t* cr);
void BrakeDisc(cairo_t* cr);
void Acceleration(cairo_t* cr);

// Menus and dialogs (GlyphsCommon.cpp).
void Close(cairo_t* cr);
void Back(cairo_t* cr);
void ChevronLeft(cairo_t* cr);
void ChevronRight(cairo_t* cr);
void Play(cairo_t* cr);
void Cog(cairo_t* cr);
void SoundOn(cairo_t* cr);
void SoundOff(cairo_t* cr);
void Music(cairo_t* cr);
void MusicOff(cairo_t* cr);
void Share(cairo_t* cr);
void ThumbUp(cairo_t* cr);
void Leaderboard(cairo_t* cr);
void Trophy(cairo_t* cr);
void FreeCoins(cairo_t* cr);
void Garage(cairo_t* cr);
void Lock(cairo_t* cr);
void Star(cairo_t* cr);
void Plus(cairo_t* cr);
void Check(cairo_t* cr);
void Drop(cairo_t* cr);
void Exit(cairo_t* cr);
void MoreGames(cairo_t* cr);
void Shield(cairo_t* cr);

}  // namespace glyph
}  // namespace uiart

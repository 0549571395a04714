// The self-promotion catalogue: seven fictional games of our own studio, each with a palette,
// a full-bleed scene (the background of its promo pictures and icon) and a hero emblem.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/uiart/Color.h"

namespace uiart {

struct SelfAdGame {
    std::string id;       ///< file stem: <id>_Icon, <id>_Icon128, <id>_Landscape, <id>_Portrait
    std::string name;     ///< title shown on the panels
    std::string package;  ///< made-up store package identifier
    std::string genre;
    std::string tagline;
    double weight = 1;  ///< suggested relative chance of being drawn
    Rgba titleTint;     ///< lower colour of the title's gradient
    /// Draws the background scene over (0, 0, w, h).
    void (*scene)(cairo_t* cr, double w, double h) = nullptr;
    /// Draws the hero object in a 512 × 512 box.
    void (*emblem)(cairo_t* cr) = nullptr;
};

const std::vector<SelfAdGame>& SelfAdGames();

/// Writes the list another developer turns into the XML catalogue; false when it cannot.
bool WriteGamesList(const std::string& path);

namespace scene {
void PrismTumble(cairo_t* cr, double w, double h);
void PrismTumbleEmblem(cairo_t* cr);
void BarnlightAcres(cairo_t* cr, double w, double h);
void BarnlightAcresEmblem(cairo_t* cr);
void KiteCourier(cairo_t* cr, double w, double h);
void KiteCourierEmblem(cairo_t* cr);
void NebulaBrigade(cairo_t* cr, double w, double h);
void NebulaBrigadeEmblem(cairo_t* cr);
void SpatulaSquad(cairo_t* cr, double w, double h);
void SpatulaSquadEmblem(cairo_t* cr);
void LanternLake(cairo_t* cr, double w, double h);
void LanternLakeEmblem(cairo_t* cr);
void MossgateTowers(cairo_t* cr, double w, double h);
void MossgateTowersEmblem(cairo_t* cr);
}  // namespace scene

}  // namespace uiart

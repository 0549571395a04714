/*
 * Holds the catalogue as one fixed table and prints it as a plain text list. Each entry joins a
 * game's texts and weight to the two functions that paint it, so code that draws the pictures and
 * code that writes the list can work from the same rows. File names are not stored but built from
 * the id.
 */
#include "tools/uiart/SelfAdGames.h"

#include <cstdio>

namespace uiart {

const std::vector<SelfAdGame>& SelfAdGames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Values are matched to SelfAdGame's members by position; the first five are all
    // strings, so swapping two of those members would still compile and put texts under the wrong
    // keys.
    static const std::vector<SelfAdGame> games = {
        {"PrismTumble",
         "Prism Tumble",
         "com.lanerunnerstudio.prismtumble",
         "match-three puzzle",
         "Swap, match and shatter!",
         3,
         {0.75, 0.85, 1.0, 1},
         scene::PrismTumble,
         scene::PrismTumbleEmblem},
        {"BarnlightAcres",
         "Barnlight Acres",
         "com.lanerunnerstudio.barnlightacres",
         "farming",
         "Grow a farm from one seed",
         2,
         {1.0, 0.88, 0.55, 1},
         scene::BarnlightAcres,
         scene::BarnlightAcresEmblem},
        {"KiteCourier",
         "Kite Courier",
         "com.lanerunnerstudio.kitecourier",
         "endless runner",
         "Deliver across the rooftops",
         2,
         {1.0, 0.78, 0.55, 1},
         scene::KiteCourier,
         scene::KiteCourierEmblem},
        {"NebulaBrigade",
         "Nebula Brigade",
         "com.lanerunnerstudio.nebulabrigade",
         "space shooter",
         "Hold the line among the stars",
         2,
         {0.55, 0.95, 1.0, 1},
         scene::NebulaBrigade,
         scene::NebulaBrigadeEmblem},
        {"SpatulaSquad",
         "Spatula Squad",
         "com.lanerunnerstudio.spatulasquad",
         "cooking",
         "Flip, fry and serve in time",
         1.5,
         {1.0, 0.92, 0.60, 1},
         scene::SpatulaSquad,
         scene::SpatulaSquadEmblem},
        {"LanternLake",
         "Lantern Lake",
         "com.lanerunnerstudio.lanternlake",
         "fishing",
         "Cast a line under the moon",
         1.5,
         {1.0, 0.85, 0.55, 1},
         scene::LanternLake,
         scene::LanternLakeEmblem},
        {"MossgateTowers",
         "Mossgate Towers",
         "com.lanerunnerstudio.mossgatetowers",
         "tower defence",
         "Build, upgrade, defend the gate",
         1,
         {0.75, 1.0, 0.80, 1},
         scene::MossgateTowers,
         scene::MossgateTowersEmblem},
    };
    return games;
}

bool WriteGamesList(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "uiart: cannot write %s\n", path.c_str());
        return false;
    }
    // This text is itself the format string, so a percent sign added to it must be doubled.
    std::fprintf(f,
                 "# Lanerunner Studio's other games, for the packaged self-promotion catalogue\n"
                 "# (SelfAds/SelfAds). Written by tools/uiart; the games are fictional.\n"
                 "# Pictures are packaged sprites under assets/Resources/SelfAds/Image/; the\n"
                 "# catalogue names them without folder or extension.\n"
                 "# Name, Pacakge, Icon, Image and Weight are the catalogue's element names,\n"
                 "# spelling included; Genre, Also and Tagline are notes.\n"
                 "#   Icon:  <id>_Icon (512x512, rounded); <id>_Icon128 is the 128 px twin\n"
                 "#   Image: <id>_Landscape (1024x512); <id>_Portrait (512x1024) suits portrait\n"
                 "#          panels\n"
                 "# Fallbacks used when an entry has no picture: DefaultIcon (512x512),\n"
                 "# DefaultImage1 and DefaultImage2 (1024x512 each).\n"
                 "# Weight is a suggestion: the chance of each game is its share of the total.\n");
    // Entries come out in table order, each after a blank line. The weights add up to 13, so the
    // first game's 3 means a chance of about 23% and the last one's 1 about 8%.
    for (const SelfAdGame& g : SelfAdGames()) {
        // The id is passed four times, once for each picture name, and the arguments must keep the
        // order of the keys. %g drops needless zeros: 3 prints as "3" and 1.5 as "1.5".
        std::fprintf(f,
                     "\nName: %s\nPacakge: %s\nGenre: %s\nWeight: %g\nIcon: %s_Icon\n"
                     "Image: %s_Landscape\nAlso: %s_Icon128, %s_Portrait\nTagline: %s\n",
                     g.name.c_str(), g.package.c_str(), g.genre.c_str(), g.weight, g.id.c_str(),
                     g.id.c_str(), g.id.c_str(), g.id.c_str(), g.tagline.c_str());
    }
    return std::fclose(f) == 0;
}

}  // namespace uiart

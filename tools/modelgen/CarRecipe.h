// CarRecipe: the numbers one car (player or traffic) is generated from: its side outline, plan
// taper, wheels, glasshouse, lamps and, for the player's cars, the driver's seat.
// All lengths in metres, in the engine's frame: the car faces +Z, its right side is +X, the
// ground is y = 0, and the recipes centre the body's length on z = 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/modelgen/Profile.h"

namespace modelgen {

struct WheelRecipe {
    float radius = 0.31f;
    float width = 0.2f;
    float rimRadius = 0.2f;  ///< outer radius of the rim; the tyre's sidewall runs from here
    int spokes = 5;
    bool darkRim = false;
    int segments = 20;
    /// The side towards the car as one flat disc out to the shoulder, with a plain chamfer:
    /// hardly ever seen, and a third of the tyre's triangles.
    bool plainInside = false;
    /// Tyre and a flat rim face only (no spokes, cap or lip): a wheel a few pixels across.
    bool plain = false;
};

/// A window opening of a glasshouse side: u runs 0 (rear) to 1 (front), v 0 (belt) to 1 (roof).
struct Span {
    float u0, u1;
};

struct Opening {
    float u0 = 0.03f, u1 = 0.97f, v0 = 0.03f, v1 = 0.95f;
};

struct GlasshouseRecipe {
    float zBase0 = 0, zBase1 = 0;  ///< rear and front end of its base on the beltline
    float zRoof0 = 0, zRoof1 = 0;  ///< rear and front end of the roof
    float roofY = 1.4f;
    float shoulder = 0.06f;   ///< the glass stands this far in from the body's side
    float roofInset = 0.1f;   ///< roof half-width = base half-width - roofInset
    float roofBevel = 0.05f;  ///< rounding of the roof's edges
    std::vector<Span> sideWindows{{0.05f, 0.95f}};
    float sideV0 = 0.05f, sideV1 = 0.9f;
    Opening windscreen;
    Opening rearWindow;
    bool hasRearWindow = true;
};

/// A lamp (or plate, grille) on the nose or tail: centre x (mirrored to both sides unless 0),
/// centre height, width and height. It is set against the body's surface at that height.
struct Lamp {
    float x = 0, y = 0, w = 0, h = 0;
};

/// A rear wing on two uprights standing on the deck (painted like the body).
struct Wing {
    float z = 0;      ///< centre of its chord
    float deckY = 0;  ///< where the uprights stand
    float y = 0;      ///< height of the blade
    float width = 1.5f, chord = 0.26f;
};

/// A dark air intake set into each side, ahead of the rear wheel.
struct SideVent {
    float z = 0, y = 0, length = 0.5f, height = 0.16f;
};

/// A part of the top with no lid: the cabin tub of a player's car, the bed of a pick-up.
struct OpenZone {
    float z0 = 0, z1 = 0;
    float floorY = 0.3f;
};

/// The driver's place: eye position (left-hand drive: x < 0) and cabin details.
struct CockpitRecipe {
    Vec3 eye{-0.37f, 1.15f, 0};
    bool rearSeats = true;
    std::string seatMaterial = "Seat";
    float dashDepth = 0.55f;  ///< how far the dashboard reaches back from the windscreen base
};

struct CarRecipe {
    std::string name;
    std::string paint = "Body";  ///< the paint material's name
    float width = 1.8f;
    float frontAxle = 1.3f, rearAxle = -1.3f;
    float trackInset = 0.03f;  ///< tyre's outer face inside the body side by this much
    /// The outline above the sills, from the nose's lower front corner over the top to the
    /// tail's lower corner; the sills, arches and undersides are added.
    std::vector<OutlinePoint> top;
    float sillY = 0.2f;
    float beltY = 0.95f;
    float bevel = 0.05f;
    float noseInset = 0.08f, noseLength = 0.6f;
    float tailInset = 0.05f, tailLength = 0.4f;
    float tumble = 0.03f;  ///< the upper sides lean in by this much towards the beltline
    WheelRecipe wheel;
    float archGap = 0.045f;
    bool rearArch = true;   ///< false: the rear wheels sit under something else (a lorry's box)
    bool twinRear = false;  ///< pairs of tyres on the rear axle
    GlasshouseRecipe glass;
    std::vector<Lamp> headlights;
    std::vector<Lamp> taillights;
    std::vector<Lamp> indicatorsFront;
    std::vector<Lamp> indicatorsRear;
    Lamp frontPlate{0, 0.35f, 0.5f, 0.11f};
    Lamp rearPlate{0, 0.45f, 0.5f, 0.11f};
    Lamp grille{0, 0.45f, 0.7f, 0.14f};
    float frontBumperY = 0.3f, rearBumperY = 0.35f;  ///< centre of the black bumper strips
    float bumperHeight = 0.12f;
    bool sideSkirts = true;
    std::optional<Wing> wing;
    std::optional<SideVent> sideVent;
    std::optional<OpenZone> bed;
    std::optional<CockpitRecipe> cockpit;
    /// The stand-in seen from far off: rounded edges, corners and arches cut in half as many
    /// facets, lamps without chamfers (see `Coarse`).
    bool coarse = false;
};

/// The recipe of a car's stand-in for far off: the same shape in fewer triangles, plain wheels.
CarRecipe Coarse(CarRecipe recipe);

}  // namespace modelgen

// The player's four cars, from the cheapest to the fastest: a compact hatchback, a saloon, a
// sports coupé and a mid-engined supercar. Their paint is the one "Body" material, in the
// car's default colour; the garage recolours it.
#include <cstdio>

#include "tools/modelgen/BodyTypes.h"
#include "tools/modelgen/Catalogue.h"

namespace modelgen {
namespace {

// One row of the table below. Rows are filled by position, so a field added or moved here must be
// added or moved in each row of kCars too.
struct PlayerCar {
    const char* name;
    const char* kind;
    // Turns the dimensions into the base recipe, which Recipe() then adjusts for this car.
    CarRecipe (*type)(const BodyDims&);
    BodyDims dims;
    float paint[3];  ///< the car's default colour
    // Distance from the base of the windscreen back to the driver's eye along z; a larger value
    // seats the driver further back.
    float eyeBehindWindscreen;
    float eyeAboveBelt;
    float dashDepth;
    bool rearSeats;
    const char* seat;
    // Rim radius as a share of the wheel radius, so the rim follows when the wheel is resized.
    float rimScale;
    int spokes;
    bool darkRim;
};

// PlayerCars() keeps this order in the list it returns.
const PlayerCar kCars[] = {
    {"CarOK0",
     "hatchback",
     HatchRecipe,
     {3.95f, 1.74f, 0.22f, 0.98f, 1.46f, 0.3f, 0.19f, 0.78f, 0.71f},
     {1, 0, 0},
     1.12f,
     0.2f,
     0.55f,
     true,
     "Seat",
     0.64f,
     5,
     false},
    {"CarOK1",
     "saloon",
     SaloonRecipe,
     {4.6f, 1.8f, 0.22f, 0.96f, 1.43f, 0.32f, 0.205f, 0.92f, 0.98f},
     {1, 0.851f, 0},
     1.2f,
     0.2f,
     0.55f,
     true,
     "Seat",
     0.66f,
     5,
     false},
    {"CarOK2",
     "sports coupe",
     CoupeRecipe,
     {4.45f, 1.86f, 0.19f, 0.86f, 1.27f, 0.32f, 0.235f, 0.88f, 0.99f},
     {1, 1, 1},
     1.2f,
     0.18f,
     0.55f,
     false,
     "SeatAccent",
     0.7f,
     7,
     false},
    {"CarOK3",
     "supercar",
     SupercarRecipe,
     {4.6f, 1.96f, 0.17f, 0.8f, 1.14f, 0.33f, 0.27f, 1.0f, 0.95f},
     {0.933f, 0.9333f, 0.9333f},
     0.9f,
     0.19f,
     0.42f,
     false,
     "SeatAccent",
     0.7f,
     6,
     true},
};

// Builds the body type's recipe first and then overrides the name, wheel and cockpit. The order
// matters: the eye is placed from the windscreen base that the type function has just worked out.
CarRecipe Recipe(const PlayerCar& c) {
    CarRecipe s = c.type(c.dims);
    s.name = c.name;
    s.wheel.rimRadius = c.dims.wheelRadius * c.rimScale;
    s.wheel.spokes = c.spokes;
    s.wheel.darkRim = c.darkRim;
    CockpitRecipe cockpit;
    // The sideways offset grows with the car: -0.37 at a width of 1.78, about -0.407 at 1.96.
    // Height is measured up from the belt line.
    cockpit.eye = {-0.37f * c.dims.width / 1.78f, c.dims.belt + c.eyeAboveBelt,
                   s.glass.zBase1 - c.eyeBehindWindscreen};
    cockpit.rearSeats = c.rearSeats;
    cockpit.dashDepth = c.dashDepth;
    cockpit.seatMaterial = c.seat;
    s.cockpit = cockpit;
    return s;
}

std::string Xyz(Vec3 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buf;
}

// Makes the one-line text that goes out through the notes of a model, with positions to three
// decimals and the tilt to one.
std::string DescribeLayout(const CockpitLayout& l) {
    char tilt[32];
    std::snprintf(tilt, sizeof tilt, "%.1f", static_cast<double>(l.dialTiltDeg));
    return "eye " + Xyz(l.eye) + ", speedometer " + Xyz(l.speedometer) + ", rev counter " +
           Xyz(l.revCounter) + ", dial tilt " + tilt + ", steering hub " + Xyz(l.steeringHub);
}

}  // namespace

std::vector<ModelEntry> PlayerCars() {
    std::vector<ModelEntry> out;
    for (const PlayerCar& c : kCars) {
        // The row is captured by value, so the entry does not depend on the loop variable. Nothing
        // is built until the entry is called.
        out.push_back({c.name, c.kind, [c](Palette& palette, std::string* notes) {
                           MaterialDef paint;
                           paint.r = c.paint[0];
                           paint.g = c.paint[1];
                           paint.b = c.paint[2];
                           paint.roughness = 0.35f;
                           paint.metallic = 0.3f;
                           // Replaces whatever "Body" the palette held. It has to be there by the
                           // time the model is written, because the writer refuses a mesh whose
                           // material the palette lacks.
                           palette.Set("Body", paint);
                           CockpitLayout l;
                           // The layout is passed out through l, so the notes can be written only
                           // after this call.
                           std::vector<Node> nodes = PlayerCarNodes(Recipe(c), &l);
                           *notes = DescribeLayout(l);
                           return nodes;
                       }});
    }
    return out;
}

}  // namespace modelgen

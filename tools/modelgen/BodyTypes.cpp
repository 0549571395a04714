// Passenger-car body types: hatchback, saloon, estate, SUV, coupé and supercar.
#include "tools/modelgen/BodyTypes.h"

#include "tools/modelgen/BodyParts.h"

namespace modelgen {

// With the default length of 4.2 the windscreen's foot is at 2.1 - 1.428 = 0.672 and the rear
// glass starts at -2.03, 7 cm from the tail, so there is no boot deck. The roof then runs from
// -1.862 to -0.144.
CarRecipe HatchRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - d.length * 0.34f;
    float zBase0 = zR + 0.07f;
    Nose(s.top, zF, d.sill, d.belt - 0.4f, d.belt - 0.2f, zBase1, d.belt, 1);
    // A sharp corner at the rear glass's foot, for the same reason as the one Nose puts at the
    // windscreen's. It goes between Nose and Tail because the outline must keep running rearwards
    // here.
    s.top.push_back({{zBase0, d.belt}, 0});
    Tail(s.top, zR, d.sill, d.belt - 0.06f, 1);
    Glass(s, zBase0, zBase1, 0.35f, 1.7f);
    s.glass.sideWindows = {{0.08f, 0.42f}, {0.46f, 0.96f}};
    s.glass.rearWindow = {0.07f, 0.93f, 0.12f, 0.9f};
    // False, because this body has its own upright rear lamps, set just below.
    CarLamps(s, d, false);
    s.taillights = {{d.width * 0.5f - 0.14f, d.belt - 0.2f, 0.2f, 0.16f}};
    s.indicatorsRear = {{d.width * 0.5f - 0.14f, d.belt - 0.33f, 0.2f, 0.05f}};
    return s;
}

CarRecipe SaloonRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - d.length * 0.31f;
    // The glass's foot lies a quarter of the length ahead of the tail, which leaves the boot deck:
    // 1.05 m at the default length.
    float zBase0 = zR + d.length * 0.25f;
    Nose(s.top, zF, d.sill, d.belt - 0.38f, d.belt - 0.19f, zBase1, d.belt, 1);
    s.top.push_back({{zBase0, d.belt}, 0});
    // The deck rises 1.5 cm above the belt here, then Tail drops its edge to 4 cm below it. With a
    // belt of 0.96 the heights are 0.96, 0.975 and 0.92.
    s.top.push_back({{zR + 0.3f, d.belt + 0.015f}, 0.2f});
    Tail(s.top, zR, d.sill, d.belt - 0.04f, 1);
    Glass(s, zBase0, zBase1, 1.0f, 1.65f);
    s.glass.sideWindows = {{0.05f, 0.47f}, {0.51f, 0.96f}};
    CarLamps(s, d, true);
    return s;
}

// The glass reaches almost to the tail as on the hatchback, but the rear rake of 0.22 is steeper:
// over a height of 0.48 the rear glass leans only about 0.106 m, which lengthens the roof.
CarRecipe EstateRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - d.length * 0.31f;
    float zBase0 = zR + 0.08f;
    Nose(s.top, zF, d.sill, d.belt - 0.38f, d.belt - 0.19f, zBase1, d.belt, 1);
    s.top.push_back({{zBase0, d.belt}, 0});
    Tail(s.top, zR, d.sill, d.belt - 0.06f, 1);
    Glass(s, zBase0, zBase1, 0.22f, 1.65f);
    s.glass.sideWindows = {{0.04f, 0.25f}, {0.28f, 0.6f}, {0.63f, 0.96f}};
    s.glass.rearWindow = {0.07f, 0.93f, 0.1f, 0.9f};
    CarLamps(s, d, false);
    s.taillights = {{d.width * 0.5f - 0.13f, d.belt - 0.18f, 0.18f, 0.2f}};
    s.indicatorsRear = {{d.width * 0.5f - 0.13f, d.belt - 0.34f, 0.18f, 0.05f}};
    return s;
}

CarRecipe SuvRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - d.length * 0.33f;
    float zBase0 = zR + 0.1f;
    // A softness of 1.2 enlarges the corner radii that Nose scales, so 0.1 becomes 0.12; the
    // bonnet's crown keeps its fixed 0.4.
    Nose(s.top, zF, d.sill, d.belt - 0.34f, d.belt - 0.12f, zBase1, d.belt, 1.2f);
    s.top.push_back({{zBase0, d.belt}, 0});
    Tail(s.top, zR, d.sill, d.belt - 0.05f, 1.2f);
    Glass(s, zBase0, zBase1, 0.3f, 1.45f);
    s.glass.roofBevel = 0.07f;
    s.glass.sideWindows = {{0.05f, 0.26f}, {0.3f, 0.6f}, {0.64f, 0.96f}};
    s.glass.rearWindow = {0.08f, 0.92f, 0.12f, 0.88f};
    CarLamps(s, d, false);
    s.taillights = {{d.width * 0.5f - 0.14f, d.belt - 0.16f, 0.2f, 0.2f}};
    s.indicatorsRear = {{d.width * 0.5f - 0.14f, d.belt - 0.32f, 0.2f, 0.06f}};
    // The bumper heights replace those from CarLamps, so they have to come after that call.
    s.frontBumperY = d.sill + 0.06f;
    s.bumperHeight = 0.18f;
    s.rearBumperY = d.sill + 0.08f;
    return s;
}

CarRecipe CoupeRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - d.length * 0.33f;
    float zBase0 = zR + d.length * 0.17f;
    Nose(s.top, zF, d.sill, d.belt - 0.34f, d.belt - 0.17f, zBase1, d.belt, 1.1f);
    s.bevel = 0.035f;  // the low bonnet leaves little room over the front arches
    s.top.push_back({{zBase0, d.belt}, 0});
    // A short deck ending in a lip.
    s.top.push_back({{zR + 0.1f, d.belt + 0.03f}, 0.1f});
    Tail(s.top, zR, d.sill, d.belt - 0.06f, 0.9f);
    // The flat rakes use up most of the length: the roof is 0.5 * length - 4.3 * (roof - belt)
    // long. At the default dimensions that is 2.1 - 2.064, under 4 cm, so a higher roof or a
    // shorter car needs other rakes, or the roof's ends would swap places.
    Glass(s, zBase0, zBase1, 2.3f, 2.0f);
    s.glass.sideWindows = {{0.13f, 0.27f}, {0.3f, 0.94f}};
    s.glass.sideV1 = 0.88f;
    s.glass.rearWindow = {0.08f, 0.92f, 0.05f, 0.9f};
    CarLamps(s, d, true);
    s.headlights = {{d.width * 0.5f - 0.3f, d.belt - 0.3f, 0.38f, 0.08f}};
    s.taillights = {{d.width * 0.5f - 0.28f, d.belt - 0.11f, 0.48f, 0.08f}};
    s.indicatorsRear = {{d.width * 0.5f - 0.28f, d.belt - 0.2f, 0.42f, 0.035f}};
    return s;
}

CarRecipe SupercarRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - d.length * 0.38f;
    // The cabin has a fixed length, so a longer car gains nose and engine deck instead. The two
    // rakes take 2.05 times the glass's height from this 1.45 to give the roof's length.
    float zBase0 = zBase1 - 1.45f;
    // A wedge: low nose rising to the windscreen, a high engine deck behind the cabin.
    s.top.push_back({{zF - 0.08f, d.sill + 0.02f}, 0.04f});
    s.top.push_back({{zF, d.sill + 0.09f}, 0.05f});
    s.top.push_back({{zF, d.sill + 0.2f}, 0.06f});
    // The wings over the front wheels stay above their arches.
    s.top.push_back({{zF - 0.4f, d.belt - 0.16f}, 0.25f});
    s.top.push_back({{(zF + zBase1) * 0.5f - 0.2f, d.belt - 0.02f}, 0.5f});
    // The two sharp corners bound the flat stretch under the glass; the deck behind then climbs 9
    // and 14 cm above the belt before Tail takes it down.
    s.top.push_back({{zBase1, d.belt}, 0});
    s.top.push_back({{zBase0, d.belt}, 0});
    s.top.push_back({{zBase0 - 0.55f, d.belt + 0.09f}, 0.3f});
    s.top.push_back({{zR + 0.12f, d.belt + 0.14f}, 0.08f});
    Tail(s.top, zR, d.sill, d.belt + 0.08f, 0.8f);
    Glass(s, zBase0, zBase1, 0.35f, 1.7f);
    s.glass.roofInset = 0.16f;
    s.glass.sideWindows = {{0.2f, 0.95f}};
    s.glass.sideV0 = 0.07f;
    s.glass.sideV1 = 0.86f;
    s.glass.rearWindow = {0.1f, 0.9f, 0.12f, 0.82f};
    s.noseInset = 0.14f;
    s.noseLength = 0.9f;
    s.archGap = 0.03f;
    s.bevel = 0.03f;  // crisp edges, and room between the wings and the arches
    s.tumble = 0.05f;
    // Runs before the assignments below, which replace its usual layout to suit the low nose and
    // high deck; called later, it would overwrite them.
    CarLamps(s, d, true);
    s.headlights = {{d.width * 0.5f - 0.3f, d.sill + 0.27f, 0.34f, 0.05f}};
    s.taillights = {{d.width * 0.5f - 0.3f, d.belt + 0.02f, 0.46f, 0.06f}};
    s.indicatorsRear = {{d.width * 0.5f - 0.3f, d.belt - 0.07f, 0.4f, 0.03f}};
    s.indicatorsFront = {{d.width * 0.5f - 0.22f, d.sill + 0.13f, 0.16f, 0.035f}};
    s.grille = {0, d.sill + 0.12f, d.width * 0.5f, 0.07f};
    s.frontPlate = {0, d.sill + 0.15f, 0.44f, 0.1f};
    s.rearPlate = {0, d.sill + 0.32f, 0.44f, 0.1f};
    s.frontBumperY = d.sill + 0.05f;
    s.rearBumperY = d.sill + 0.12f;
    s.bumperHeight = 0.08f;
    s.wing = Wing{zR + 0.22f, d.belt + 0.12f, d.belt + 0.3f, d.width * 0.82f, 0.28f};
    // Measured from the rear axle and wheel size, so the vent keeps its distance from the tyre
    // when either changes: with a radius of 0.31 it is 0.71 m ahead of the axle.
    s.sideVent = SideVent{s.rearAxle + d.wheelRadius + 0.4f, d.sill + 0.36f, 0.46f, 0.17f};
    return s;
}

}  // namespace modelgen

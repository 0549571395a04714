// Commercial body types: van, pick-up, bus and lorry.
#include "tools/modelgen/BodyParts.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

// A lamp on a rear face at z, facing -Z: unlit lens, with the lit one over it in `lit`.
void RearLamp(TrafficExtras& e, MeshBuilder& lit, const char* unlit, const char* glow, Vec3 c,
              float w, float h) {
    // The face looks towards -Z, so a smaller z is further out. The unlit lens runs from 0.009
    // inside the face to 0.021 outside it.
    e.lamps.Material(unlit);
    BevelBox(e.lamps, c + Vec3{0, 0, -0.006f}, {w, h, 0.03f}, 0.008f);
    lit.Material(glow);
    // The lit lens ends 0.026 outside the face, 0.005 beyond the unlit one, and overlaps it by
    // 0.003 on each edge, so it hides the unlit lens without sharing a surface with it.
    BevelBox(lit, c + Vec3{0, 0, -0.02f}, {w + 0.006f, h + 0.006f, 0.012f}, 0.004f);
}

}  // namespace

// z is measured from the middle of the body with the front at +Z. The outline in s.top is filled
// from front to rear, so Nose, the points between and Tail must stay in this order.
CarRecipe VanRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - 0.95f;
    float zBase0 = zR + 0.04f;
    Nose(s.top, zF, d.sill, d.belt - 0.32f, d.belt - 0.12f, zBase1, d.belt, 1);
    s.top.push_back({{zBase0, d.belt}, 0});
    Tail(s.top, zR, d.sill, d.belt - 0.02f, 0.6f);
    Glass(s, zBase0, zBase1, 0.06f, 0.75f);
    s.glass.shoulder = 0.04f;
    s.glass.roofInset = 0.05f;
    s.glass.roofBevel = 0.08f;
    // Spans are fractions of the side's length; this single one covers 0.17 of it and leaves the
    // rest closed.
    s.glass.sideWindows = {{0.8f, 0.97f}};
    s.glass.rearWindow = {0.08f, 0.92f, 0.42f, 0.9f};
    s.tumble = 0.02f;
    // Runs before the lamp lists below are assigned, so that those have the last word; the front
    // indicators are not assigned here and stay as they were.
    CarLamps(s, d, false);
    float hw = d.width * 0.5f;
    s.headlights = {{hw - 0.26f, d.belt - 0.22f, 0.3f, 0.12f}};
    // Lamps are given as centre x and y, width and height. This one ends 0.26 below the belt and
    // the indicator starts at 0.30, leaving a gap of 0.04.
    s.taillights = {{hw - 0.09f, d.belt - 0.12f, 0.11f, 0.28f}};
    s.indicatorsRear = {{hw - 0.09f, d.belt - 0.34f, 0.11f, 0.08f}};
    s.rearPlate = {0, d.sill + 0.3f, 0.5f, 0.11f};
    return s;
}

CarRecipe PickupRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - 1.55f;
    // The cab takes 1.5 behind a 1.55 bonnet and the bed gets the rest, which is length - 3.2: a
    // length of 5.2 gives a bed of 2.0. A length of 3.2 or less would leave no bed.
    float zBase0 = zBase1 - 1.5f;
    Nose(s.top, zF, d.sill, d.belt - 0.3f, d.belt - 0.08f, zBase1, d.belt, 0.8f);
    s.top.push_back({{zBase0, d.belt}, 0});
    s.top.push_back({{zBase0 - 0.08f, d.belt}, 0});
    s.top.push_back({{zR + 0.07f, d.belt}, 0});
    Tail(s.top, zR, d.sill, d.belt - 0.04f, 0.4f);
    // The ends of the open zone repeat the z of the two outline points pushed above; change them
    // together.
    s.bed = OpenZone{zR + 0.07f, zBase0 - 0.08f, d.sill + 0.46f};
    Glass(s, zBase0, zBase1, 0.08f, 1.1f);
    s.glass.sideWindows = {{0.1f, 0.94f}};
    s.glass.rearWindow = {0.12f, 0.88f, 0.12f, 0.85f};
    s.glass.shoulder = 0.05f;
    CarLamps(s, d, false);
    float hw = d.width * 0.5f;
    s.headlights = {{hw - 0.28f, d.belt - 0.2f, 0.34f, 0.12f}};
    s.taillights = {{hw - 0.08f, d.belt - 0.18f, 0.1f, 0.24f}};
    s.indicatorsRear = {{hw - 0.08f, d.belt - 0.36f, 0.1f, 0.07f}};
    s.rearPlate = {0, d.sill + 0.3f, 0.5f, 0.11f};
    s.frontBumperY = d.sill + 0.08f;
    s.bumperHeight = 0.16f;
    s.rearBumperY = d.sill + 0.1f;
    return s;
}

CarRecipe BusRecipe(const BodyDims& d) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    float zBase1 = zF - 0.05f;
    float zBase0 = zR + 0.05f;
    // The outline is written out point by point instead of through Nose and Tail, because both
    // ends are almost upright: up the front, along the belt, then down the rear.
    s.top.push_back({{zF - 0.06f, d.sill + 0.03f}, 0.05f});
    s.top.push_back({{zF, d.sill + 0.15f}, 0.08f});
    s.top.push_back({{zF, d.belt - 0.05f}, 0.04f});
    s.top.push_back({{zBase1, d.belt}, 0});
    s.top.push_back({{zBase0, d.belt}, 0});
    s.top.push_back({{zR, d.belt - 0.05f}, 0.04f});
    s.top.push_back({{zR, d.sill + 0.15f}, 0.08f});
    s.top.push_back({{zR + 0.06f, d.sill + 0.03f}, 0.05f});
    Glass(s, zBase0, zBase1, 0.03f, 0.12f);
    s.glass.shoulder = 0.03f;
    s.glass.roofInset = 0.03f;
    s.glass.roofBevel = 0.14f;
    // The panes below are appended, so spans set earlier have to go first.
    s.glass.sideWindows.clear();
    const int windows = 6;
    for (int i = 0; i < windows; ++i) {
        // Six equal steps share 0.86 of the side, each pane trimmed by 0.01 at both ends. The
        // first runs from 0.04 to about 0.163 and the sixth ends at 0.88, clear of the separate
        // pane that starts at 0.9.
        float u0 = 0.03f + 0.86f * static_cast<float>(i) / windows;
        s.glass.sideWindows.push_back({u0 + 0.01f, u0 + 0.86f / windows - 0.01f});
    }
    s.glass.sideWindows.push_back({0.9f, 0.975f});
    s.glass.sideV0 = 0.04f;
    s.glass.sideV1 = 0.84f;
    s.glass.windscreen = {0.03f, 0.97f, 0.03f, 0.86f};
    s.glass.rearWindow = {0.12f, 0.88f, 0.3f, 0.82f};
    s.noseInset = 0.05f;
    s.noseLength = 0.3f;
    s.tailInset = 0.05f;
    s.tailLength = 0.3f;
    s.tumble = 0;
    s.bevel = 0.07f;
    float hw = d.width * 0.5f;
    s.headlights = {{hw - 0.3f, d.sill + 0.42f, 0.34f, 0.14f}};
    s.indicatorsFront = {{hw - 0.12f, d.sill + 0.62f, 0.12f, 0.08f}};
    s.taillights = {{hw - 0.12f, d.sill + 0.62f, 0.13f, 0.28f}};
    s.indicatorsRear = {{hw - 0.12f, d.sill + 0.36f, 0.13f, 0.1f}};
    s.frontPlate = {0, d.sill + 0.2f, 0.5f, 0.11f};
    s.rearPlate = {0, d.sill + 0.35f, 0.5f, 0.11f};
    s.grille = {0, d.sill + 0.4f, 1.0f, 0.16f};
    s.frontBumperY = d.sill + 0.08f;
    s.rearBumperY = d.sill + 0.08f;
    s.bumperHeight = 0.16f;
    return s;
}

// The returned recipe covers the cab only; box, chassis, rear lamps and rear plate are added to
// `extras`, which must not be null.
CarRecipe LorryRecipe(const BodyDims& d, const std::string& boxPaint, TrafficExtras* extras) {
    CarRecipe s = BaseRecipe(d);
    float zF = d.length * 0.5f;
    float zR = -zF;
    // The cab's outline stops here and not at zR. With a length of 8 the cab runs from 4 to 1.8
    // and the cargo box from 1.68 to -4.
    float cabRear = zF - 2.2f;
    float zBase1 = zF - 0.08f;
    float zBase0 = cabRear + 0.05f;
    s.top.push_back({{zF - 0.06f, d.sill + 0.03f}, 0.05f});
    s.top.push_back({{zF, d.sill + 0.2f}, 0.08f});
    s.top.push_back({{zF, d.belt - 0.08f}, 0.06f});
    s.top.push_back({{zBase1, d.belt}, 0});
    s.top.push_back({{zBase0, d.belt}, 0});
    s.top.push_back({{cabRear, d.belt - 0.05f}, 0.04f});
    s.top.push_back({{cabRear, d.sill + 0.1f}, 0.05f});
    s.top.push_back({{cabRear + 0.05f, d.sill + 0.02f}, 0.04f});
    s.rearArch = false;
    s.twinRear = true;
    Glass(s, zBase0, zBase1, 0.02f, 0.14f);
    s.glass.sideWindows = {{0.5f, 0.95f}};
    s.glass.hasRearWindow = false;
    s.glass.roofBevel = 0.1f;
    s.glass.shoulder = 0.04f;
    s.glass.roofInset = 0.05f;
    s.tumble = 0.02f;
    s.noseInset = 0.06f;
    s.noseLength = 0.4f;
    s.tailInset = 0;
    s.bevel = 0.06f;
    float hw = d.width * 0.5f;
    s.headlights = {{hw - 0.28f, d.sill + 0.35f, 0.3f, 0.14f}};
    s.indicatorsFront = {{hw - 0.1f, d.sill + 0.58f, 0.12f, 0.08f}};
    s.grille = {0, d.sill + 0.62f, 1.3f, 0.36f};
    s.frontPlate = {0, d.sill + 0.18f, 0.5f, 0.11f};
    // The cab gets a plate of no size, since the visible rear plate is built on the bar at the end
    // of the chassis.
    s.rearPlate = {0, 0, 0, 0};
    s.frontBumperY = d.sill + 0.08f;
    s.bumperHeight = 0.2f;
    s.rearBumperY = d.sill + 0.3f;
    s.sideSkirts = false;

    // Cargo box on a chassis, with guards over the twin rear wheels.
    TrafficExtras& e = *extras;
    float boxFront = cabRear - 0.12f;
    float boxHalf = hw + 0.04f;
    e.cargo.Material(boxPaint);
    // Heights here are fixed and do not follow the belt or sill. The rails span 0.81 to 1.09, the
    // floor 1.09 to 1.19 and the box 1.2 to 3.5, so changing one means moving its neighbours.
    BevelBox(e.cargo, {0, 2.35f, (boxFront + zR) * 0.5f}, {boxHalf * 2, 2.3f, boxFront - zR},
             0.05f);
    e.cargo.Material("Chassis");
    // Each rail reaches 0.35 under the cab and stops 0.05 short of the rear end.
    for (float side : {-1.0f, 1.0f}) {
        Box(e.cargo, {side * 0.45f, 0.95f, (cabRear + 0.4f + zR) * 0.5f},
            {0.16f, 0.28f, cabRear + 0.4f - zR - 0.1f});
    }
    Box(e.cargo, {0, 1.14f, (boxFront + zR) * 0.5f}, {boxHalf * 2 - 0.1f, 0.1f, boxFront - zR});
    e.cargo.Material("Trim");
    float rearAxle = s.rearAxle;
    // The side guard's length is what the wheelbase leaves after two wheel radii and 0.9, so with
    // a radius of 0.5 the axles must be more than 1.9 apart.
    for (float side : {-1.0f, 1.0f}) {
        Box(e.cargo, {side * (hw - 0.34f), d.wheelRadius * 2 + 0.06f, rearAxle},
            {0.7f, 0.05f, d.wheelRadius * 2 + 0.25f});
        // Side guard between the axles.
        Box(e.cargo, {side * (hw - 0.06f), 0.62f, (s.frontAxle + rearAxle) * 0.5f - 0.2f},
            {0.04f, 0.1f, s.frontAxle - rearAxle - d.wheelRadius * 2 - 0.9f});
    }
    float barZ = zR + 0.12f;
    Box(e.cargo, {0, 0.62f, barZ}, {boxHalf * 2 - 0.1f, 0.16f, 0.1f});
    e.cargo.Material("Plate");
    Box(e.cargo, {0, 0.62f, barZ - 0.06f}, {0.5f, 0.11f, 0.02f});
    // The bar is 0.1 deep, so this is its rear surface; the plate above starts at the same z and
    // stands out by 0.02.
    float face = barZ - 0.05f;
    // The brake lamp ends 0.17 inside the box's side and the indicator starts at 0.15, leaving
    // 0.02 between the unlit lenses. The indicator's outer edge meets the end of the bar, so a
    // wider lamp would overhang.
    for (float side : {-1.0f, 1.0f}) {
        RearLamp(e, e.brake, "TailLamp", "BrakeLight", {side * (boxHalf - 0.3f), 0.62f, face},
                 0.26f, 0.1f);
        RearLamp(e, e.indicator, "Indicator", "IndicatorLight",
                 {side * (boxHalf - 0.1f), 0.62f, face}, 0.1f, 0.1f);
    }
    return s;
}

}  // namespace modelgen

#include "tools/modelgen/Cockpit.h"

#include <cmath>

#include "tools/modelgen/Shapes.h"

namespace modelgen {
namespace {

// Turns lathe profiles (about Y) to face the driver: +Y becomes -Z.
const Quat kTowardDriver = Quat::Axis({1, 0, 0}, -90);
// Turns lathe profiles (about Y) onto the steering column: +Y becomes +Z.
const Quat kAlongColumn = Quat::Axis({1, 0, 0}, 90);

// Direction of a dial angle as the driver sees it: 0 up, positive anticlockwise.
Vec3 DialDir(float deg) {
    return {-std::sin(Rad(deg)), std::cos(Rad(deg)), 0};
}

void Tick(MeshBuilder& m, float deg, float r0, float r1, float width) {
    Vec3 d = DialDir(deg);
    Vec3 side{d.y * width * 0.5f, -d.x * width * 0.5f, 0};
    Vec3 z{0, 0, -0.001f};
    m.QuadFacing(d * r0 - side + z, d * r0 + side + z, d * r1 + side + z, d * r1 - side + z,
                 {0, 0, -1});
}

// How far the needle's pivot stands off the dial's face (towards the driver: -Z).
constexpr float kNeedleLift = -0.005f;

// The chrome cap over the needle's pivot. Round, so it need not turn with the needle: it is part
// of the dial, and the needle draws with its one material.
void NeedleHub(MeshBuilder& m) {
    m.Material("Chrome");
    m.Push(At({0, 0, kNeedleLift - 0.0015f}, kTowardDriver));
    Cylinder(m, 0.009f, 0.008f, -0.003f, 0.002f, 12);
    m.Pop();
}

// Face, chrome bezel, scale and needle cap of a dial; the scale runs clockwise from `from` to
// `to`.
MeshBuilder DialMesh(float r, float from, float to, int major, int minorPerMajor, int redMajors) {
    MeshBuilder m;
    m.Material("DialFace");
    m.Push(At({}, kTowardDriver));
    Disc(m, r, 32);
    m.Material("Chrome");
    Lathe(m, {{r + 0.011f, -0.02f}, {r + 0.011f, 0.006f}, {r + 0.002f, 0.008f}, {r, 0.002f}}, 32,
          40, 0, false);
    m.Pop();
    int steps = major * minorPerMajor;
    for (int k = 0; k <= steps; ++k) {
        float deg = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        bool isMajor = k % minorPerMajor == 0;
        bool red = redMajors > 0 && k >= (major - redMajors) * minorPerMajor;
        m.Material(red ? "DialRed" : "DialMark");
        Tick(m, deg, r * (isMajor ? 0.74f : 0.83f), r * 0.93f, isMajor ? 0.0045f : 0.0025f);
    }
    // An inner ring of marks reads as numerals from the seat.
    m.Material("DialMark");
    for (int k = 0; k <= major; ++k) {
        float deg = from + (to - from) * static_cast<float>(k) / static_cast<float>(major);
        Tick(m, deg, r * 0.55f, r * 0.63f, 0.006f);
    }
    NeedleHub(m);
    return m;
}

MeshBuilder NeedleMesh(float r) {
    MeshBuilder m;
    m.Material("Needle");
    m.QuadFacing({-0.0032f, -0.014f, 0}, {0.0032f, -0.014f, 0}, {0.0011f, r * 0.88f, 0},
                 {-0.0011f, r * 0.88f, 0}, {0, 0, -1});
    return m;
}

MeshBuilder SteeringWheelMesh() {
    MeshBuilder m;
    m.Material("Trim");
    m.Push(At({}, kAlongColumn));
    Torus(m, 0.175f, 0.017f, 28, 8);
    m.Pop();
    m.Material("Dash");
    Rod(m, {-0.05f, -0.005f, 0.02f}, {-0.162f, 0.0f, 0.004f}, 0.045f, 0.018f, {0, 0, 1});
    Rod(m, {0.05f, -0.005f, 0.02f}, {0.162f, 0.0f, 0.004f}, 0.045f, 0.018f, {0, 0, 1});
    Rod(m, {0, -0.045f, 0.02f}, {0, -0.162f, 0.004f}, 0.05f, 0.018f, {0, 0, 1});
    m.Push(At({}, kAlongColumn));
    Cylinder(m, 0.062f, 0.056f, -0.012f, 0.06f, 16);
    m.Material("Trim");
    Cylinder(m, 0.032f, 0.032f, 0.06f, 0.38f, 10);
    m.Pop();
    m.Material("Chrome");
    m.Push(At({0, 0, -0.0125f}, kTowardDriver));
    Disc(m, 0.018f, 12);
    m.Pop();
    return m;
}

// A seat whose back reaches up to the eye, so its headrest sits behind the driver's head.
void Seat(MeshBuilder& m, float x, float floorY, float eyeY, float z, float width,
          const std::string& mat) {
    m.Material(mat);
    float cushionTop = floorY + 0.26f;
    BevelBox(m, {x, cushionTop - 0.065f, z + 0.05f}, {width, 0.13f, 0.52f}, 0.04f);
    float backTop = eyeY - 0.11f;
    float backH = backTop - cushionTop + 0.04f;
    m.Push(At({x, cushionTop - 0.04f, z - 0.24f}, Quat::Euler(-12, 0, 0)));
    BevelBox(m, {0, backH * 0.5f, 0}, {width, backH, 0.12f}, 0.045f);
    BevelBox(m, {0, backH + 0.1f, -0.005f}, {width * 0.52f, 0.16f, 0.09f}, 0.035f);
    m.Pop();
}

void Dashboard(const CarBody& body, const CockpitLayout& l, MeshBuilder& m) {
    const CarRecipe& s = body.recipe();
    float zFront = s.glass.zBase1 - 0.025f;
    float halfW = body.GlassHalfWidth(l.dashRearZ) - 0.01f;
    float top = s.beltY + 0.004f;
    float bottom = s.beltY - 0.34f;
    m.Material("Dash");
    BevelBox(m, {0, (top + bottom) * 0.5f, (zFront + l.dashRearZ) * 0.5f},
             {halfW * 2, top - bottom, zFront - l.dashRearZ}, 0.035f);
    // Cowl over the instruments and the cluster panel the dials sit in.
    Vec3 cluster = (l.speedometer + l.revCounter) * 0.5f;
    m.Push(At(cluster, Quat::Euler(l.dialTiltDeg, 0, 0)));
    BevelBox(m, {0, 0, 0.03f}, {0.36f, 0.17f, 0.05f}, 0.015f);
    BevelBox(m, {0, 0.1f, 0.0f}, {0.4f, 0.03f, 0.16f}, 0.012f);
    m.Pop();
    // Centre stack with a screen and vents.
    BevelBox(m, {0, s.beltY - 0.2f, l.dashRearZ - 0.03f}, {0.26f, 0.3f, 0.1f}, 0.03f);
    m.Material("DialFace");
    Box(m, {0, s.beltY - 0.12f, l.dashRearZ - 0.082f}, {0.18f, 0.1f, 0.01f});
    m.Material("Trim");
    for (float side : {-1.0f, 1.0f}) {
        Box(m, {side * (halfW - 0.16f), s.beltY - 0.07f, l.dashRearZ - 0.004f},
            {0.13f, 0.05f, 0.012f});
    }
    Box(m, {0, s.beltY - 0.26f, l.dashRearZ - 0.082f}, {0.16f, 0.04f, 0.01f});
}

void Cabin(const CarBody& body, const CockpitLayout& l, MeshBuilder& m) {
    const CarRecipe& s = body.recipe();
    const CockpitRecipe& c = *s.cockpit;
    float floorY = body.CabinFloorY();
    float ez = l.eye.z;
    float xIn = body.GlassHalfWidth(ez);
    // Console between the seats, with the gear lever.
    m.Material("Interior");
    float consoleRear = ez - 0.25f;
    BevelBox(m, {0, floorY + 0.12f, (l.dashRearZ + consoleRear) * 0.5f},
             {0.22f, 0.24f, l.dashRearZ - consoleRear}, 0.03f);
    m.Material("Trim");
    Rod(m, {0, floorY + 0.24f, ez + 0.22f}, {0, floorY + 0.42f, ez + 0.18f}, 0.018f, 0.018f,
        {0, 0, 1});
    m.Material("Chrome");
    m.Push(At({0, floorY + 0.43f, ez + 0.18f}));
    Sphere(m, 0.028f, 10, 6);
    m.Pop();
    // Door trims with armrests.
    m.Material("Interior");
    for (float side : {-1.0f, 1.0f}) {
        BevelBox(m, {side * (xIn - 0.04f), floorY + 0.4f, ez + 0.1f}, {0.08f, 0.06f, 0.55f}, 0.02f);
    }
    float seatW = std::fmin(0.52f, xIn - std::fabs(l.eye.x) + 0.2f);
    Seat(m, l.eye.x, floorY, l.eye.y, ez, seatW, c.seatMaterial);
    Seat(m, -l.eye.x, floorY, l.eye.y, ez, seatW, c.seatMaterial);
    float back = s.glass.zBase0;
    if (c.rearSeats && ez - 1.3f > back) {
        float rz = ez - 0.88f;
        m.Material(c.seatMaterial);
        float w = body.GlassHalfWidth(rz) * 2 - 0.12f;
        BevelBox(m, {0, floorY + 0.18f, rz}, {w, 0.14f, 0.5f}, 0.04f);
        float backH = l.eye.y - 0.15f - (floorY + 0.25f);
        m.Push(At({0, floorY + 0.23f, rz - 0.26f}, Quat::Euler(-16, 0, 0)));
        BevelBox(m, {0, backH * 0.5f, 0}, {w, backH, 0.12f}, 0.04f);
        m.Pop();
        // Parcel shelf behind the rear seats.
        float shelfFront = rz - 0.38f;
        if (shelfFront > back + 0.05f) {
            m.Material("Interior");
            float sw = body.GlassHalfWidth(back) * 2;
            Box(m, {0, s.beltY - 0.02f, (back + shelfFront) * 0.5f},
                {sw, 0.03f, shelfFront - back});
        }
    } else {
        // A bulkhead behind the seats closes a two-seater's cabin.
        m.Material("Interior");
        float bz = std::fmax(back, ez - 0.55f);
        float w = body.GlassHalfWidth(bz) * 2;
        Box(m, {0, (floorY + s.beltY) * 0.5f, bz}, {w, s.beltY - floorY, 0.04f});
    }
}

}  // namespace

CockpitLayout LayoutCockpit(const CarBody& body) {
    const CarRecipe& s = body.recipe();
    CockpitLayout l;
    l.eye = s.cockpit->eye;
    l.dashRearZ = s.glass.zBase1 - s.cockpit->dashDepth;
    // Just over the dashboard's top, under a cowl, seen over the steering wheel's rim.
    float dialY = s.beltY + 0.01f;
    float dialZ = l.dashRearZ - 0.006f;
    l.revCounter = {l.eye.x - 0.083f, dialY, dialZ};
    l.speedometer = {l.eye.x + 0.083f, dialY, dialZ};
    // Tilted back so the faces look at the eye.
    l.dialTiltDeg = std::atan2(l.eye.y - dialY, dialZ - l.eye.z) * 180.0f / kPi;
    l.steeringHub = {l.eye.x, l.eye.y - 0.34f, std::fmin(l.eye.z + 0.38f, l.dashRearZ - 0.14f)};
    return l;
}

void AddCockpit(const CarBody& body, const CockpitLayout& l, MeshBuilder& inner, Node& bodyNode) {
    Dashboard(body, l, inner);
    Cabin(body, l, inner);
    Quat tilt = Quat::Euler(l.dialTiltDeg, 0, 0);
    Node& revs = bodyNode.Add("RevCounter", l.revCounter, tilt);
    revs.bakeInto = kCabinMaterial;
    revs.mesh = DialMesh(l.dialRadius, kRevScaleFrom, kRevScaleTo, 8, 2, 2);
    Node& revNeedle =
        revs.Add("gearPointer", {0, 0, kNeedleLift}, Quat::Euler(0, 0, kRevScaleFrom));
    revNeedle.mesh = NeedleMesh(l.dialRadius);
    Node& speedo = bodyNode.Add("Speedometer", l.speedometer, tilt);
    speedo.bakeInto = kCabinMaterial;
    speedo.mesh = DialMesh(l.dialRadius, kSpeedNeedleRest, kSpeedNeedleRest - 180, 12, 2, 0);
    Node& speedNeedle =
        speedo.Add("speedPointer", {0, 0, kNeedleLift}, Quat::Euler(0, 0, kSpeedNeedleRest));
    speedNeedle.mesh = NeedleMesh(l.dialRadius);
    Node& wheel = bodyNode.Add("steeringWheel", l.steeringHub, Quat::Euler(kSteeringTilt, 0, 0));
    wheel.mesh = SteeringWheelMesh();
}

}  // namespace modelgen

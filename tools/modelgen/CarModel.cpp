/*
 * Assembles finished body meshes into model nodes, as a detailed player's car, a traffic car or a
 * single far-off mesh. Each route builds a CarBody, adds mirrors and extra parts to its meshes
 * while they are still whole, and then moves them into nodes. Wheels supplies the same placed
 * wheels to all routes, either as separate nodes or merged into the far mesh. The order matters,
 * because a mesh is spent once moved and growing the root list invalidates references to earlier
 * roots.
 */
#include "tools/modelgen/CarModel.h"

#include <initializer_list>
#include <utility>

#include "tools/modelgen/CarBody.h"
#include "tools/modelgen/Mirrors.h"
#include "tools/modelgen/Shapes.h"
#include "tools/modelgen/Wheel.h"

namespace modelgen {
namespace {

// An empty mesh makes no node and returns null, so a caller that goes on to use the child has to
// test the result. The mesh is taken over only when it has content.
Node* AddChildMesh(Node& parent, const char* name, MeshBuilder&& mesh) {
    if (mesh.empty()) {
        return nullptr;
    }
    Node& child = parent.Add(name);
    child.mesh = std::move(mesh);
    return &child;
}

struct PlacedWheel {
    MeshBuilder mesh;
    Vec3 at;
};

// The four wheels in the order of kWheelNodes, with their centres.
std::vector<PlacedWheel> Wheels(const CarBody& body) {
    const CarRecipe& s = body.recipe();
    float x = body.TrackHalf();
    // Left is negative x. The centre's height equals the radius, so the tyres touch the ground at
    // y = 0. Only the rear pair can be twins.
    return {{MakeWheel(s.wheel, false), {-x, s.wheel.radius, s.frontAxle}},
            {MakeWheel(s.wheel, true), {x, s.wheel.radius, s.frontAxle}},
            {MakeWheel(s.wheel, false, s.twinRear), {-x, s.wheel.radius, s.rearAxle}},
            {MakeWheel(s.wheel, true, s.twinRear), {x, s.wheel.radius, s.rearAxle}}};
}

// The four wheels, each pivoting at its centre.
void AddWheels(const CarBody& body, std::vector<Node>& roots) {
    std::vector<PlacedWheel> wheels = Wheels(body);
    // Names are paired by index, so the order in Wheels and in kWheelNodes must change together.
    for (size_t i = 0; i < wheels.size(); ++i) {
        Node w;
        w.name = kWheelNodes[i];
        w.position = wheels[i].at;
        w.mesh = std::move(wheels[i].mesh);
        roots.push_back(std::move(w));
    }
}

// A traffic car's stand-in for far off: the coarse body with its trim, glass, unlit lamps and
// plain wheels in one mesh (the lit lenses stay the full model's).
Node FarNode(const CarRecipe& recipe, const TrafficExtras& extras) {
    CarBody body(Coarse(recipe));
    BodyMeshes m = body.Build();
    // The mirrors go into the trim, so this has to precede the merge below.
    TrafficDoorMirrors(body, m.trim);
    Node far;
    far.name = kFarNode;
    for (const MeshBuilder* part : std::initializer_list<const MeshBuilder*>{
             &m.paint, &extras.cargo, &m.trim, &m.glass, &m.headlights, &m.lamps, &extras.lamps}) {
        far.mesh.Append(*part);
    }
    for (const PlacedWheel& w : Wheels(body)) {
        // Each wheel is modelled about its own centre; the pushed transform bakes its place into
        // the shared mesh, and the pop keeps it from affecting the next wheel.
        far.mesh.Push(At(w.at));
        far.mesh.Append(w.mesh);
        far.mesh.Pop();
    }
    return far;
}

}  // namespace

std::vector<Node> PlayerCarNodes(const CarRecipe& recipe, CockpitLayout* layoutOut) {
    CarBody body(recipe);
    BodyMeshes m = body.Build();
    // The eye position found here also aims the mirrors below and becomes the DriverEye node, so
    // they all agree on where the driver sits.
    CockpitLayout layout = LayoutCockpit(body);
    std::vector<Node> roots;
    // This reference points into `roots`, so everything that hangs from the body is attached
    // before AddWheels adds more roots and may move it.
    Node& bodyNode = roots.emplace_back();
    bodyNode.name = kBodyNode;

    // The cabin's inside in the order it is drawn: the dashboard, which hides most of the rest
    // from the seat, first, so that what lies behind it is not shaded only to be covered.
    MeshBuilder cabin;
    AddCockpit(body, layout, cabin, bodyNode);
    MirrorFrame rear = RearViewFrame(body, layout.eye);
    RearViewStem(body, cabin, rear);
    cabin.Append(m.inner);
    Node& rearMirror = bodyNode.Add("RearViewMirror", rear.position, rear.rotation);
    // The housing is marked for the same material as the interior below.
    rearMirror.bakeInto = kCabinMaterial;
    RearViewHousing(rearMirror.mesh);
    // The glass is a child of its housing, so it follows the mirror's position and rotation while
    // remaining a separate node.
    rearMirror.Add("RearViewMirrorGlass").mesh = MirrorGlass(0.125f, 0.033f);
    for (float side : {-1.0f, 1.0f}) {
        MirrorFrame f = DoorMirrorFrame(body, side, layout.eye);
        // The arm joins the body's trim rather than the mirror's node, so it must be added before
        // the trim is moved out below.
        DoorMirrorArm(body, m.trim, f, side);
        const char* name = side < 0 ? "DoorMirrorL" : "DoorMirrorR";
        Node& door = bodyNode.Add(name, f.position, f.rotation);
        DoorMirrorHousing(door.mesh);
        door.Add(side < 0 ? "DoorMirrorGlassL" : "DoorMirrorGlassR").mesh =
            MirrorGlass(0.088f, 0.052f);
    }

    bodyNode.mesh = std::move(m.paint);
    AddChildMesh(bodyNode, "Trim", std::move(m.trim));
    AddChildMesh(bodyNode, "Windows", std::move(m.glass));
    if (Node* interior = AddChildMesh(bodyNode, "Interior", std::move(cabin))) {
        interior->bakeInto = kCabinMaterial;
    }
    AddChildMesh(bodyNode, "Headlights", std::move(m.headlights));
    AddChildMesh(bodyNode, "TailLamps", std::move(m.lamps));
    AddChildMesh(bodyNode, "BrakeLights", std::move(m.brake));
    AddChildMesh(bodyNode, "Indicators", std::move(m.indicator));
    AddWheels(body, roots);
    Node& eye = roots.emplace_back();
    eye.name = "DriverEye";
    eye.position = layout.eye;
    // The layout is optional; a null pointer skips it.
    if (layoutOut) {
        *layoutOut = layout;
    }
    return roots;
}

std::vector<Node> TrafficCarNodes(const CarRecipe& recipe, const TrafficExtras& extras) {
    CarBody body(recipe);
    BodyMeshes m = body.Build();
    TrafficDoorMirrors(body, m.trim);
    // The lorry's lamps join the body's own before any mesh is moved, so each kind ends up in one
    // node.
    m.lamps.Append(extras.lamps);
    m.brake.Append(extras.brake);
    m.indicator.Append(extras.indicator);
    std::vector<Node> roots;
    Node& bodyNode = roots.emplace_back();
    bodyNode.name = kBodyNode;
    bodyNode.mesh = std::move(m.paint);
    // The extras are read-only and may serve the far model too, so the cargo is copied before the
    // copy is moved.
    MeshBuilder cargo = extras.cargo;
    AddChildMesh(bodyNode, "Cargo", std::move(cargo));
    AddChildMesh(bodyNode, "Trim", std::move(m.trim));
    AddChildMesh(bodyNode, "Windows", std::move(m.glass));
    AddChildMesh(bodyNode, "Headlights", std::move(m.headlights));
    AddChildMesh(bodyNode, "TailLamps", std::move(m.lamps));
    // Direct children of the model's root, where the traffic component looks them up.
    Node red;
    red.name = kBrakeLightsNode;
    red.mesh = std::move(m.brake);
    // Added even when its mesh is empty, unlike the parts that go through AddChildMesh, so the
    // node exists on every traffic car. From here on `bodyNode` may no longer be valid.
    roots.push_back(std::move(red));
    Node yellow;
    yellow.name = kHazardLightsNode;
    yellow.mesh = std::move(m.indicator);
    roots.push_back(std::move(yellow));
    AddWheels(body, roots);
    return roots;
}

// Give it the same recipe and extras as the full model, so that cargo and size match when one
// stands in for the other.
std::vector<Node> TrafficFarNodes(const CarRecipe& recipe, const TrafficExtras& extras) {
    return {FarNode(recipe, extras)};
}

}  // namespace modelgen

// Mirrors: the interior rear-view mirror and the two door mirrors. A mirror's frame has its up
// axis along the glass's normal and the glass in its XZ plane through the origin (the plane a
// reflection is rendered in); the housing stands behind it.
#pragma once

#include "tools/modelgen/CarBody.h"
#include "tools/modelgen/Gltf.h"

namespace modelgen {

struct MirrorFrame {
    Vec3 position;
    Quat rotation;
};

/// The glass normal that shows `eye` what lies in direction `look` (both from the mirror).
Quat MirrorFacing(Vec3 mirror, Vec3 eye, Vec3 look);

/// Frame of the door mirror on `side` (-1 left, +1 right) as seen from `eye`.
MirrorFrame DoorMirrorFrame(const CarBody& body, float side, Vec3 eye);
/// Frame of the rear-view mirror under the windscreen's top as seen from `eye`.
MirrorFrame RearViewFrame(const CarBody& body, Vec3 eye);

/// Housing of a door mirror in its own frame, and the arm to the door in the car's frame.
void DoorMirrorHousing(MeshBuilder& m);
void DoorMirrorArm(const CarBody& body, MeshBuilder& m, const MirrorFrame& f, float side);
/// Housing of the rear-view mirror in its own frame, and its stem to the roof.
void RearViewHousing(MeshBuilder& m);
void RearViewStem(const CarBody& body, MeshBuilder& m, const MirrorFrame& f);

/// The glass of a mirror (half-width, half-height) in the "Mirror" material, with UVs.
MeshBuilder MirrorGlass(float halfWidth, float halfHeight);

/// Door mirrors of a traffic car: housings and arms, in `trim`.
void TrafficDoorMirrors(const CarBody& body, MeshBuilder& trim);

}  // namespace modelgen

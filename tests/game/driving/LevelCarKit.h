// LevelCarKit: builds the level mode's physics car in code (body, four wheel colliders with a
// ParkingCar, "Front"/"Back" marker colliders and a hitch collider) on a ground slab, for the
// tests of the parking car, skid marks and trailer.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/WheelCollider.h"
#include "game/driving/ParkingCar.h"

namespace drivingtest {

/// A static ground slab of `size` whose top is at y = 0, tagged `tag`.
engine::GameObject* MakeGround(engine::Vector3 size = {200, 1, 200}, const char* tag = "Road");
/// The parking car at `pos`, tagged "Player"; awake and ready to drive.
ParkingCar* MakeParkingCar(engine::Vector3 pos = {0, 0.6f, 0});

}  // namespace drivingtest

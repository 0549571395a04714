// Cockpit: the cabin of a player's car as seen from the driver's seat: dashboard with the
// speedometer and rev counter, steering wheel, seats, console and door trims. The needles and
// the wheel are nodes of their own that the vehicle controller turns.
#pragma once

#include "tools/modelgen/CarBody.h"
#include "tools/modelgen/Gltf.h"

namespace modelgen {

/// Where the cockpit's moving parts sit, in the car's frame.
struct CockpitLayout {
    Vec3 eye;
    Vec3 speedometer;  ///< dial centre; the dial faces the eye
    Vec3 revCounter;
    float dialTiltDeg = 0;  ///< dials' rotation about X (their local -Z faces the driver)
    float dialRadius = 0.062f;
    Vec3 steeringHub;
    float dashRearZ = 0;  ///< the dashboard's face towards the driver
};

/// Rest angle of the speedometer needle (0 km/h; full speed is 180 degrees clockwise from it).
inline constexpr float kSpeedNeedleRest = 90;
/// Rev counter scale: from no revs to the limit, clockwise.
inline constexpr float kRevScaleFrom = 131;
inline constexpr float kRevScaleTo = -70;
/// Steering wheel's tilt: its rim leans this far forward about X, as the controller holds it.
inline constexpr float kSteeringTilt = 21;

CockpitLayout LayoutCockpit(const CarBody& body);

/// Adds dashboard, seats and trim to `inner` (car frame) and the dials, needles and steering
/// wheel as children of `bodyNode`.
void AddCockpit(const CarBody& body, const CockpitLayout& layout, MeshBuilder& inner,
                Node& bodyNode);

}  // namespace modelgen

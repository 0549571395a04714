// PhysicsLog: bad-input warnings of the physics components, once per object and kind, naming
// the object by its path in the hierarchy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

/// Kinds of bad input, one bit each in a component's `warned` mask.
enum WarnKind : std::uint32_t {
    kWarnSize = 1,
    kWarnScale = 2,
    kWarnMass = 4,
    kWarnVector = 8,
    kWarnPose = 16,
    kWarnSolver = 32,
    kWarnJoint = 64,
};

/// "Root/Child/Name" of an object.
std::string ObjectPath(const GameObject* go);

/// Logs `what` for component `c` unless this kind was logged for it before.
void WarnOnce(std::uint32_t& warned, WarnKind kind, const Component& c, std::string_view what);

}  // namespace engine::detail

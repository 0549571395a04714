// Collider: the base of every collision volume. A collider belongs to the nearest Rigidbody on
// its object or a parent (and moves with it), or is static; triggers report overlaps only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
class BodyRegistry;
class ContactTracker;
struct ColliderRecord;
struct PoseSync;

/// A component's registration with the physics world. Copies (Instantiate) start unregistered.
template <typename Record>
struct Link {
    Record* record = nullptr;
    /// While the component is disabled: its last registration, kept by the physics world with
    /// its Bullet objects so that enabling it again needs no new ones.
    Record* parked = nullptr;
    std::uint32_t warned = 0;  ///< bad-input kinds already logged for this object
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
};
}  // namespace detail

/// A primitive volume in the collider's own frame, already scaled and clamped.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  ///< box
    float radius = 0.5f;                    ///< sphere and capsule
    float height = 2.0f;                    ///< capsule, end to end
    int axis = 1;                           ///< capsule: 0 = X, 1 = Y, 2 = Z
    float volume = 1.0f;
};

class Collider : public Behaviour {
public:
    Collider() = default;
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool on);
    /// Centre of the volume in the object's local space (scaled by the transform).
    Vector3 center() const { return center_; }
    void center(Vector3 c);

    /// The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The volume at the transform's lossy `scale`; bad sizes are logged once and clamped.
    virtual ShapeDesc BuildShape(Vector3 scale) = 0;
    /// False for colliders without a volume of their own (wheels).
    virtual bool HasVolume() const { return true; }

protected:
    /// Re-reads the collider's settings into the physics world.
    void SettingsChanged();
    /// Clamps one size value: negatives are mirrored, zero and NaN are raised to a minimum.
    float SafeSize(float value, const char* what);
    /// Logs a bad setting of this collider, once per object.
    void WarnSetting(std::string_view what);

private:
    friend class detail::BodyRegistry;
    friend class detail::ContactTracker;
    friend struct detail::PoseSync;
    friend void RegisterPhysicsTypes();

    bool isTrigger_ = false;
    Vector3 center_;
    detail::Link<detail::ColliderRecord> link_;
};

}  // namespace engine

// Joint: ties its object's Rigidbody to another body (or to the world when none is connected).
// FixedJoint holds the relative pose; HingeJoint leaves one rotation axis free (a trailer hitch).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;

namespace detail {
class JointSet;
struct JointFactory;
struct JointRecord;
}  // namespace detail

class Joint : public Component {
public:
    enum class Kind { Fixed, Hinge };
    virtual Kind kind() const = 0;

    /// The other body; null ties the joint to the world. Changing it rebuilds the joint at the
    /// bodies' current poses.
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void connectedBody(Rigidbody* body);
    /// Pivot in this object's local space.
    Vector3 anchor() const { return anchor_; }
    void anchor(Vector3 a);
    /// Hinge axis in this object's local space.
    Vector3 axis() const { return axis_; }
    void axis(Vector3 a);
    /// Pivot in the connected body's local space (world space without one); computed from the
    /// anchor when autoConfigureConnectedAnchor is on.
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void connectedAnchor(Vector3 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void autoConfigureConnectedAnchor(bool on);
    /// Whether the two connected bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void enableCollision(bool on);
    /// Newtons; the joint breaks (and its component is destroyed) above it.
    float breakForce() const { return breakForce_; }
    void breakForce(float f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void SettingsChanged();

private:
    friend class detail::JointSet;
    friend struct detail::JointFactory;
    friend void RegisterPhysicsTypes();

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    Vector3 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    float breakForce_ = Mathf::Infinity;
    detail::Link<detail::JointRecord> link_;
};

class FixedJoint final : public Joint {
public:
    Kind kind() const override { return Kind::Fixed; }
};

class HingeJoint final : public Joint {
public:
    Kind kind() const override { return Kind::Hinge; }
    /// Limits in degrees relative to the pose at connection, when useLimits is on.
    bool useLimits() const { return useLimits_; }
    void useLimits(bool on);
    float minLimit() const { return minLimit_; }
    float maxLimit() const { return maxLimit_; }
    void limits(float minDegrees, float maxDegrees);

private:
    friend struct detail::JointFactory;
    friend void RegisterPhysicsTypes();
    bool useLimits_ = false;
    float minLimit_ = -180.0f;
    float maxLimit_ = 180.0f;
};

}  // namespace engine

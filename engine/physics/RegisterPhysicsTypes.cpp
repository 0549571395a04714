/*
 * Ties string names to enum values and private members through RegisterEnum and Register. Fields
 * are given as member pointers, so a value written through them goes past the setters and their
 * checks. Code that reads these members must therefore cope with raw values, as BuildShape,
 * SafeMass and WheelCollider::Checked do. Velocities and a centre of mass set from code are left
 * out.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
// The component classes name this function as a friend, so the private member pointers have to be
// taken inside its body; a helper outside it would lose that access.
void RegisterPhysicsTypes() {
    // The fields both joint types inherit from Joint. The auto parameter lets one lambda take the
    // builder of either type.
    auto jointFields = [](auto builder) {
        builder.Field("connectedBody", &Joint::connectedBody_)
            .Field("anchor", &Joint::anchor_)
            .Field("axis", &Joint::axis_)
            .Field("connectedAnchor", &Joint::connectedAnchor_)
            .Field("autoConfigureConnectedAnchor", &Joint::autoConfigure_)
            .Field("enableCollision", &Joint::enableCollision_)
            .Field("breakForce", &Joint::breakForce_);
        // Handed back so that HingeJoint can chain its limit fields after the shared ones;
        // FixedJoint has none to add and drops the result.
        return builder;
    };
    using C = RigidbodyConstraints;
    RegisterEnum<C>({{"None", C::None},
                     {"FreezePositionX", C::FreezePositionX},
                     {"FreezePositionY", C::FreezePositionY},
                     {"FreezePositionZ", C::FreezePositionZ},
                     {"FreezeRotationX", C::FreezeRotationX},
                     {"FreezeRotationY", C::FreezeRotationY},
                     {"FreezeRotationZ", C::FreezeRotationZ},
                     {"FreezePosition", C::FreezePosition},
                     {"FreezeRotation", C::FreezeRotation},
                     {"FreezeAll", C::FreezeAll}});
    RegisterEnum<RigidbodyInterpolation>({{"None", RigidbodyInterpolation::None},
                                          {"Interpolate", RigidbodyInterpolation::Interpolate}});
    RegisterEnum<ForceMode>({{"Force", ForceMode::Force},
                             {"Acceleration", ForceMode::Acceleration},
                             {"Impulse", ForceMode::Impulse},
                             {"VelocityChange", ForceMode::VelocityChange}});

    // isTrigger and center belong to the Collider base, and each shape lists them again next to
    // its own fields.
    Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_)
        .Field("size", &BoxCollider::size_);
    Register<SphereCollider>("SphereCollider")
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_)
        .Field("radius", &SphereCollider::radius_);
    Register<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
    // isTrigger is not listed, and a wheel's BuildShape gives no volume. Motor torque, brake
    // torque and steer angle are checked in their setters, which a field would go past.
    Register<WheelCollider>("WheelCollider")
        .Field("center", &Collider::center_)
        .Field("radius", &WheelCollider::radius_)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance_)
        .Field("spring", &WheelCollider::spring_)
        .Field("damper", &WheelCollider::damper_)
        .Field("mass", &WheelCollider::mass_)
        .Field("forwardFriction", &WheelCollider::forwardFriction_)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction_);
    Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_)
        .Field("interpolation", &Rigidbody::interpolation_);
    jointFields(Register<FixedJoint>("FixedJoint"));
    jointFields(Register<HingeJoint>("HingeJoint"))
        .Field("useLimits", &HingeJoint::useLimits_)
        .Field("minLimit", &HingeJoint::minLimit_)
        .Field("maxLimit", &HingeJoint::maxLimit_);
}

}  // namespace engine

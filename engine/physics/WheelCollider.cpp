/*
 * Models a wheel as a ray cast down the suspension axis, with spring, damper and tyre forces.
 * Simulate takes the pose from MountFrame and casts through the PhysicsWorld. It then either hands
 * over to Airborne or works out load, grip and spin and pushes the attached body and a dynamic
 * ground body. Both paths leave compression_, omega_, spinAngle_ and the ground hit behind for the
 * next step and for GetGroundHit, GetWorldPose and rpm.
 */
#include "engine/physics/WheelCollider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kMaxSpin = 1000.0f;  ///< radians per second
// Metres per second; a floor for the speeds that slip is divided by, which would otherwise near
// zero at a standstill.
constexpr float kMinSlipSpeed = 1.0f;
constexpr float kGripRelax = 0.5f;  ///< share of the sideways slide removed per step

}  // namespace

struct WheelCollider::Frame {
    Vector3 mount;    ///< top of the suspension travel
    Vector3 up;       ///< the suspension axis
    Vector3 forward;  ///< rolling direction, steer included
    Quaternion steered;
};

// Stored unchecked, like the settings down to sidewaysFriction. Simulate reads and limits them
// afresh, so no shape has to be rebuilt.
void WheelCollider::radius(float r) {
    radius_ = r;
}
void WheelCollider::suspensionDistance(float d) {
    suspensionDistance_ = d;
}
void WheelCollider::spring(float k) {
    spring_ = k;
}
void WheelCollider::damper(float c) {
    damper_ = c;
}
void WheelCollider::mass(float kg) {
    mass_ = kg;
}
void WheelCollider::forwardFriction(float mu) {
    forwardFriction_ = mu;
}
void WheelCollider::sidewaysFriction(float mu) {
    sidewaysFriction_ = mu;
}
void WheelCollider::motorTorque(float t) {
    motorTorque_ = std::isfinite(t) ? t : 0.0f;
}
void WheelCollider::brakeTorque(float t) {
    brakeTorque_ = std::isfinite(t) ? std::max(0.0f, t) : 0.0f;
}
void WheelCollider::steerAngle(float degrees) {
    steerAngle_ = std::isfinite(degrees) ? degrees : 0.0f;
}

ShapeDesc WheelCollider::BuildShape(Vector3 /*scale*/) {
    return {};  // wheels cast rays instead of having a volume
}

// The field itself keeps the bad value: a NaN radius is simulated as 0.01, and the check repeats
// on the next step.
float WheelCollider::Checked(float value, float minimum, const char* what) {
    if (std::isfinite(value) && value >= minimum) {
        return value;
    }
    WarnSetting(fmt::format("wheel {} {} is invalid; clamped to {}", what, value, minimum));
    return minimum;
}

WheelCollider::Frame WheelCollider::MountFrame() const {
    const Transform* t = transform();
    Frame f;
    const Quaternion r = t->rotation();
    f.mount = t->TransformPoint(center());
    f.up = r * Vector3::up();
    // Steer is applied before the object's rotation, so the wheel turns about its own up axis and
    // f.up needs no steer.
    f.steered = r * Quaternion::AngleAxis(steerAngle_, Vector3::up());
    f.forward = f.steered * Vector3::forward();
    return f;
}

void WheelCollider::Airborne(float dt) {
    grounded_ = false;
    hit_ = WheelHit{};
    ground_ = nullptr;
    compression_ = 0.0f;
    // Marks compression_ as no basis for a damper speed when the wheel next lands.
    hadContact_ = false;
    const float r = radius_ > 0.0f ? radius_ : 0.01f;
    // A solid disc, half of m r^2: 20 kg at radius 0.5 gives 2.5, so a motor torque of 50 adds 0.4
    // rad/s in 0.02 s.
    const float inertia = 0.5f * std::max(mass_, 0.1f) * r * r;
    omega_ += motorTorque_ / inertia * dt;
    omega_ = Mathf::MoveTowards(omega_, 0.0f, brakeTorque_ / inertia * dt);
    omega_ = std::clamp(omega_, -kMaxSpin, kMaxSpin);
    spinAngle_ = Mathf::Repeat(spinAngle_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);
}

void WheelCollider::Simulate(PhysicsWorld& world, float dt, int wheelsOnBody) {
    const float r = Checked(radius_, 0.01f, "radius");
    const float travel = Checked(suspensionDistance_, 0.0f, "suspension distance");
    const float k = Checked(spring_, 0.0f, "spring");
    const float c = Checked(damper_, 0.0f, "damper");
    const float inertia = 0.5f * Checked(mass_, 0.1f, "mass") * r * r;
    const Frame f = MountFrame();
    if (!f.mount.IsFinite() || !f.up.IsFinite()) {
        Airborne(dt);
        return;
    }

    // The layers this wheel's ray may hit follow the collision matrix.
    const int layer = gameObject()->layer();
    int mask = 0;
    for (int l = 0; l < 32; ++l) {
        if (!world.GetIgnoreLayerCollision(layer, l)) {
            mask |= 1 << l;
        }
    }
    Rigidbody* body = attachedRigidbody();
    RaycastHit ray;
    // The ray ends at the lowest point of the tyre at full extension. Passing body as the one to
    // ignore keeps the wheel from standing on its own vehicle.
    if (!world.CastRay(f.mount, f.mount - f.up * (travel + r), mask, body, ray)) {
        Airborne(dt);
        return;
    }

    // Suspension: compression is how far the wheel is pushed up from full extension.
    const float compression = std::clamp(travel + r - ray.distance, 0.0f, travel);
    // With travel 0.3 and r 0.4, a hit at 0.5 gives compression 0.2. On first contact that would
    // read as 0.2 / 0.02 = 10 m/s and kick the damper, so the speed starts at 0.
    const float speed = hadContact_ ? (compression - compression_) / dt : 0.0f;
    compression_ = compression;
    hadContact_ = true;
    // The floor at 0 stops a fast rebound from making the damper pull the body towards the ground.
    const float load = std::max(0.0f, k * compression + c * speed);

    // Tyre frame on the ground plane.
    const Vector3 n = ray.normal;
    Vector3 fwd = (f.forward - n * Vector3::Dot(f.forward, n)).normalized();
    if (fwd.sqrMagnitude() == 0.0f) {
        fwd = f.forward;
    }
    const Vector3 side = Vector3::Cross(n, fwd);
    const Vector3 contact = ray.point;
    const Vector3 own = body ? body->GetPointVelocity(contact) : Vector3::zero();
    const Vector3 ground =
        ray.rigidbody ? ray.rigidbody->GetPointVelocity(contact) : Vector3::zero();
    const Vector3 rel = own - ground;
    const float vLong = Vector3::Dot(rel, fwd);
    const float vLat = Vector3::Dot(rel, side);

    // Forces: drive and brake along the tyre; across it, a share of what would stop the
    // sideways slide at this point in one step (the wheels of a body share the work, and
    // a relaxed share keeps them from fighting each other). Grip limits both (friction circle).
    const bool driven = body && !body->isKinematic();
    const float wheels = static_cast<float>(std::max(1, wheelsOnBody));
    const float alongMass = driven ? body->GetEffectiveMass(contact, fwd) / wheels : 0.0f;
    const float acrossMass = driven ? body->GetEffectiveMass(contact, side) / wheels : 0.0f;
    const float drive = motorTorque_ / r;
    // The force that would halt the rolling within this step; as a cap it keeps the brake from
    // reversing the motion. 300 kg at 0.1 m/s with a 0.02 s step gives 1500 N.
    const float brakeStop = alongMass * std::fabs(vLong) / dt;
    const float brake = -Mathf::Sign(vLong) * std::min(brakeTorque_ / r, brakeStop);
    float fx = drive + brake;
    float fy = -vLat * acrossMass * kGripRelax / dt;
    const float gripX = std::max(0.0f, forwardFriction_) * load;
    const float gripY = std::max(0.0f, sidewaysFriction_) * load;
    const float ux = gripX > 0.0f ? fx / gripX : (fx != 0.0f ? 2.0f : 0.0f);
    const float uy = gripY > 0.0f ? fy / gripY : (fy != 0.0f ? 2.0f : 0.0f);
    const float usage = std::sqrt(ux * ux + uy * uy);
    // One divisor for both keeps the force's direction. With both grips at 1000, fx 900 and fy
    // 1200 give usage 1.5 and become 600 and 800, a combined 1000.
    if (usage > 1.0f) {
        fx /= usage;
        fy /= usage;
    }

    // Wheel spin: rolls with the ground while the tyre grips, spins up or locks when not.
    const float rolling = vLong / r;
    // Tests the lengthwise demand from before the scaling, so a sideways slide alone does not stop
    // the wheel from rolling with the ground.
    const bool longGrip = std::fabs(drive + brake) <= gripX;
    if (longGrip) {
        omega_ = rolling;
    } else if (std::fabs(drive) > brakeTorque_ / r) {
        omega_ += (motorTorque_ - fx * r) / inertia * dt;
        omega_ = drive > 0.0f ? std::max(omega_, rolling) : std::min(omega_, rolling);
    } else {
        omega_ = Mathf::MoveTowards(omega_, 0.0f, brakeTorque_ / inertia * dt);
    }
    omega_ = std::clamp(omega_, -kMaxSpin, kMaxSpin);
    spinAngle_ = Mathf::Repeat(spinAngle_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);

    const float surface = omega_ * r;
    grounded_ = true;
    ground_ = ray.collider;
    hit_.collider = ray.collider;
    hit_.point = contact;
    hit_.normal = n;
    hit_.forwardDir = fwd;
    hit_.sidewaysDir = side;
    hit_.force = load;
    // A locked wheel at 10 m/s gives -1; a tyre surface at 20 m/s over ground passing at 10 gives
    // 0.5.
    hit_.forwardSlip =
        (surface - vLong) / std::max({std::fabs(vLong), std::fabs(surface), kMinSlipSpeed});
    hit_.sidewaysSlip = std::atan2(vLat, std::max(std::fabs(vLong), kMinSlipSpeed));

    if (driven) {
        const Vector3 force = f.up * load + fwd * fx + side * fy;
        const Vector3 at = f.mount - f.up * (travel - compression);  // the wheel's centre
        body->AddForceAtPosition(force, at);
        // A dynamic ground body takes the opposite force at the contact point, so a wheel also
        // pushes what it stands on.
        if (ray.rigidbody && !ray.rigidbody->isKinematic()) {
            ray.rigidbody->AddForceAtPosition(-force, contact);
        }
    }
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // Asked again here because the collider may have gone since the last step; a null result
    // counts as no ground.
    Collider* ground = ground_.get();
    if (!grounded_ || !ground) {
        hit = WheelHit{};
        return false;
    }
    hit = hit_;
    hit.collider = ground;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Frame f = MountFrame();
    const float travel = std::max(0.0f, suspensionDistance_);
    // At compression 0 the centre hangs the full travel below the mount, and it rises as the
    // spring is pushed in.
    position = f.mount - f.up * (travel - compression_);
    rotation = f.steered * Quaternion::Euler(spinAngle_, 0.0f, 0.0f);
}

float WheelCollider::rpm() const {
    // 10 rad/s is about 95.5 rpm.
    return omega_ * 60.0f / (2.0f * Mathf::PI);
}

}  // namespace engine

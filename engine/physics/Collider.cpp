/*
 * Connects a collider component to the physics world and keeps its inputs usable. Enabling adds it
 * to the current PhysicsWorld, while later changes and removal go through link_.record->world, the
 * world that holds the registration. Setters on an unregistered collider just store their value.
 */
#include "engine/physics/Collider.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsLog.h"
#include "engine/physics/detail/Records.h"

namespace engine {
namespace {
constexpr float kMinSize = 0.001f;
}

Collider::~Collider() {
    // Both links are checked in this order because Remove may park the registration; reading
    // parked afterwards lets Forget drop that one too, so the world keeps no pointer to a dead
    // collider.
    if (link_.record) {
        link_.record->world->Remove(*this);
    }
    if (link_.parked) {
        link_.parked->world->Forget(*this);
    }
}

void Collider::isTrigger(bool on) {
    if (isTrigger_ != on) {
        isTrigger_ = on;
        SettingsChanged();
    }
}

void Collider::center(Vector3 c) {
    if (!c.IsFinite()) {
        detail::WarnOnce(link_.warned, detail::kWarnVector, *this, "non-finite centre ignored");
        return;
    }
    center_ = c;
    SettingsChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Once its role is settled, the record gives the answer, null meaning static. Before that, the
    // nearest Rigidbody is searched for from this object upwards.
    if (const detail::ColliderRecord* r = link_.record;
        r && r->role != detail::ColliderRole::Pending) {
        return r->body ? r->body->rb : nullptr;
    }
    for (Transform* t = transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) {
            return rb;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = CurrentPhysics()) {
        physics->Add(*this);
    }
}

void Collider::OnDisable() {
    if (link_.record) {
        link_.record->world->Remove(*this);
    }
}

void Collider::OnDestroy() {
    OnDisable();
}

void Collider::SettingsChanged() {
    if (link_.record) {
        link_.record->world->Changed(*this);
    }
}

void Collider::WarnSetting(std::string_view what) {
    detail::WarnOnce(link_.warned, detail::kWarnSize, *this, what);
}

float Collider::SafeSize(float value, const char* what) {
    if (!std::isfinite(value)) {
        detail::WarnOnce(link_.warned, detail::kWarnSize, *this,
                         fmt::format("{} is not finite; clamped to {}", what, kMinSize));
        return kMinSize;
    }
    if (value < 0.0f) {
        detail::WarnOnce(link_.warned, detail::kWarnSize, *this,
                         fmt::format("{} {} is negative; using {}", what, value, -value));
        value = -value;
    }
    if (value < kMinSize) {
        detail::WarnOnce(link_.warned, detail::kWarnSize, *this,
                         fmt::format("{} {} is too small; clamped to {}", what, value, kMinSize));
        return kMinSize;
    }
    return value;
}

}  // namespace engine

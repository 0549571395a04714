/*
 * Forwards the static physics API to the PhysicsWorld of the current world, looked up afresh on
 * each call. Setters and ray casts go through Require, which warns when there is none, while
 * getters and SyncTransforms stay silent.
 */
#include "engine/physics/Physics.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsWorld* Require(const char* what) {
    PhysicsWorld* physics = CurrentPhysics();
    if (!physics) {
        // A missing install is a set-up mistake; say so once rather than every frame.
        static std::atomic<bool> told{false};
        // The flag is shared by all callers, so only the first ignored call is named in the log.
        // exchange returns the old value, which lets just one thread through if several arrive
        // together.
        if (!told.exchange(true)) {
            Log::Warning("Physics: {} without an installed PhysicsWorld is ignored", what);
        }
    }
    return physics;
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* physics = CurrentPhysics();
    // The fallback equals the gravity a new PhysicsWorld starts with, so callers read the same
    // default before and after installation.
    return physics ? physics->gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::gravity(Vector3 g) {
    if (PhysicsWorld* physics = Require("setting gravity")) {
        physics->gravity(g);
    }
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* physics = CurrentPhysics();
    return physics ? physics->queriesHitTriggers() : true;
}

void Physics::queriesHitTriggers(bool on) {
    if (PhysicsWorld* physics = Require("queriesHitTriggers")) {
        physics->queriesHitTriggers(on);
    }
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so a failed cast never leaves an earlier hit's
    // pointers in the caller's struct.
    hit = RaycastHit{};
    PhysicsWorld* physics = Require("Raycast");
    return physics && physics->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* physics = Require("IgnoreLayerCollision")) {
        physics->IgnoreLayerCollision(layer1, layer2, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* physics = CurrentPhysics();
    // Without a world no pair counts as ignored.
    return physics && physics->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = CurrentPhysics()) {
        physics->SyncTransforms();
    }
}

}  // namespace engine

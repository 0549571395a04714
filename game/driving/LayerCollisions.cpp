/*
 * Applies the scene's list of layer pairs to the physics settings once, on waking.
 */
#include "game/driving/LayerCollisions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

bool IsLayer(int layer) {
    return layer >= 0 && layer <= 31;
}

}  // namespace

void LayerCollisions::Awake() {
    if (!engine::World::Current().GetService<engine::PhysicsWorld>()) {
        return;  // no physics, no pairs to keep apart
    }
    for (const LayerPair& p : ignore) {
        // One bad pair does not stop the rest: 8 with 32 is logged and skipped, while 8 with 9
        // after it still applies.
        if (!IsLayer(p.a) || !IsLayer(p.b)) {
            engine::Log::Error("LayerCollisions: layers {} and {}: a layer is 0-31; pair left out",
                               p.a, p.b);
            continue;
        }
        engine::Physics::IgnoreLayerCollision(p.a, p.b);
    }
}

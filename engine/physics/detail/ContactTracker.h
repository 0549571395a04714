// ContactTracker: turns the contact manifolds of a finished step into trigger and collision
// events (enter, stay, exit) per pair of colliders, then calls the handlers of both objects.
// Pairs whose collider left the world (deactivated, destroyed) are dropped without an exit.
// Pair records live in reused slots found through a PairIndex, so a step that starts or ends
// contacts allocates nothing once the scene's busiest moment has been seen.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/PairIndex.h"

namespace engine {
class Component;
class GameObject;
class World;
struct TypeInfo;
}  // namespace engine

namespace engine::detail {

class ContactTracker {
public:
    explicit ContactTracker(World& world) : world_(world) {}

    void Gather(btDispatcher& dispatcher);
    void Dispatch();
    std::size_t pairCount() const { return index_.size(); }

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    struct Point {
        Vector3 point;
        Vector3 normal;  ///< towards collider a
        float separation = 0.0f;
    };
    struct Pair {
        Ref<Collider> a;  ///< the side with the lower registration serial
        Ref<Collider> b;
        std::uint32_t serialA = 0;
        std::uint32_t serialB = 0;
        bool live = false;  ///< the slot holds a pair
        bool trigger = false;
        bool exiting = false;
        std::uint64_t lastStep = 0;
        Vector3 relativeVelocity;  ///< b's body velocity minus a's
        int count = 0;
        std::array<Point, 4> points{};
    };
    struct Event {
        std::uint32_t slot;
        Phase phase;
    };
    /// Which handler interfaces a component type implements, and where they sit in it.
    struct Handlers {
        std::ptrdiff_t trigger = -1;  ///< byte offset of ITriggerHandler, -1 if none
        std::ptrdiff_t collision = -1;
    };

    static std::uint64_t KeyOf(const Pair& p) {
        return (std::uint64_t{p.serialA} << 32) | p.serialB;
    }
    /// The slot of the pair with `key`; `created` tells whether it was made now.
    std::uint32_t Acquire(std::uint64_t key, bool& created);
    void Release(std::uint32_t slot);
    bool Registered(const Pair& p) const;
    bool Alive(const Pair& p) const;
    void Deliver(Pair& p, Phase phase, bool toA);
    const Handlers& HandlersOf(Component& c);

    World& world_;
    std::vector<Pair> pairs_;  ///< slots; a released one is reused before the list grows
    std::vector<std::uint32_t> freeSlots_;
    PairIndex index_;
    std::vector<Event> events_;
    std::vector<std::uint32_t> exits_;
    std::unordered_map<const TypeInfo*, Handlers> handlers_;
    Handlers scratch_;
    std::uint64_t step_ = 0;
};

}  // namespace engine::detail

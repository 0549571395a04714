// ContactTracker: turns the contact manifolds of a finished step into trigger and collision
// events (enter, stay, exit) per pair of colliders, then calls the handlers of both objects.
// Pairs whose collider left the world (deactivated, destroyed) are dropped without an exit.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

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
    std::size_t pairCount() const { return pairs_.size(); }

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
        bool trigger = false;
        bool exiting = false;
        std::uint64_t lastStep = 0;
        Vector3 relativeVelocity;  ///< b's body velocity minus a's
        int count = 0;
        std::array<Point, 4> points{};
    };
    struct Event {
        Pair* pair;
        Phase phase;
    };
    /// Which handler interfaces a component type implements, and where they sit in it.
    struct Handlers {
        std::ptrdiff_t trigger = -1;  ///< byte offset of ITriggerHandler, -1 if none
        std::ptrdiff_t collision = -1;
    };

    bool Registered(const Pair& p) const;
    bool Alive(const Pair& p) const;
    void Deliver(Pair& p, Phase phase, bool toA);
    const Handlers& HandlersOf(Component& c);

    World& world_;
    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::vector<Event> events_;
    std::vector<std::uint64_t> exits_;
    std::unordered_map<const TypeInfo*, Handlers> handlers_;
    Handlers scratch_;
    std::uint64_t step_ = 0;
};

}  // namespace engine::detail

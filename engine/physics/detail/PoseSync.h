// PoseSync: moves poses between transforms and the simulation. Before a step it pushes what
// code moved (static colliders, kinematic bodies, teleported bodies, pending moves); after the
// step it writes dynamic bodies back, never letting a non-finite pose through.
#pragma once

#include <cstdint>

class btDispatcher;

namespace engine::detail {

class BodyRegistry;
struct BodyRecord;

struct PoseSync {
    /// Pushes every transform moved by code since the last sync. `stepping` is true right
    /// before a step: bodies showing an interpolated pose then get their true pose back.
    static void Push(BodyRegistry& reg, bool stepping);
    /// Notes each body's velocity before the solver runs (relative velocities of contacts),
    /// after stopping runaway velocities and forces that would overflow the step.
    static void CaptureVelocities(BodyRegistry& reg, float dt);
    /// Writes dynamic bodies' poses to their transforms and records every body's stamp.
    static void Pull(BodyRegistry& reg);
    /// Shows interpolating bodies between their last two poses (alpha 0 = the older one).
    static void ShowInterpolated(BodyRegistry& reg, float alpha);
    /// Wakes the bodies touching static colliders code moved (Bullet would leave them asleep).
    static void WakeAroundMoved(BodyRegistry& reg, btDispatcher& dispatcher);
    /// Puts the moved static colliders back to sleep after the step.
    static void SettleMoved(BodyRegistry& reg);

private:
    static void RefreshParts(BodyRegistry& reg, BodyRecord& b, bool bodyMoved,
                             std::uint64_t bodyStamp);
};

}  // namespace engine::detail

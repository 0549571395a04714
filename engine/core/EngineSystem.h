// EngineSystem: a subsystem of a higher layer (input, physics, rendering, UI, platform queues)
// plugged into the world's frame loop at the fixed points of the frame contract.
#pragma once

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame: input, UI events, actions queued from other threads.
    virtual void BeginFrame() {}
    /// After FixedUpdate in each fixed step: the physics step and its callbacks.
    virtual void FixedStep() {}
    /// After LateUpdate: cameras draw, then the immediate-mode pass.
    virtual void Render() {}
    /// After end-of-frame routines and before deferred destroys.
    virtual void EndFrame() {}
    /// Before the objects of the active scene are destroyed by a scene load.
    virtual void BeforeSceneUnload() {}
    /// After a new scene was loaded and activated.
    virtual void AfterSceneLoad() {}
    /// The world is going away (its objects are already gone): let go of it and of everything
    /// reached through it, now, while the other systems still exist. The world calls this once,
    /// newest system first, and never calls the system again; a system destroyed later must
    /// not touch the world.
    virtual void WorldEnding() {}
};

}  // namespace engine

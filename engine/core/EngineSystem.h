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
};

}  // namespace engine

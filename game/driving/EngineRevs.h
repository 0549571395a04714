// EngineRevs: what a car's engine sound needs from the car that carries it: how hard the engine
// turns, 0 (idle) to 1 (full revs). The endless-road car and the level mode's car both give it,
// so one engine-sound component serves both.
#pragma once

class EngineRevs {
public:
    /// Revs of the current frame, 0..1.
    virtual float CurrentRevs() const = 0;

protected:
    ~EngineRevs() = default;
};

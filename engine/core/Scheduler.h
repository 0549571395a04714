// Scheduler: owns the frames of running routines and resumes each one when what it waits for
// has happened. Resuming allocates nothing; a started routine's frame comes from RoutineFrames.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct TimeState;

class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs the routine at once up to its first wait, then keeps it; null owner is allowed.
    Coroutine Start(Component* owner, Routine routine, std::string_view name);
    void Stop(Coroutine handle);
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    bool IsRunning(Coroutine handle) const;
    size_t Count() const;

    /// Resumption points of the frame.
    void ResumeFixed();
    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        std::string name;
        bool dead = false;
    };
    bool Ready(const Entry& e, WaitState::Kind phase) const;
    void Step(size_t index);
    void Resume(WaitState::Kind phase);
    void Compact();
    Entry* Find(std::uint64_t id);

    const TimeState& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  ///< >0 while resuming; destruction of frames waits until it is 0
    bool needsCompact_ = false;
};

}  // namespace engine

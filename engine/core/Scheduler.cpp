/*
 * Runs coroutines cooperatively on the game clock. Each co_await goes through an await_transform
 * that writes a WaitState into the promise; Start runs a routine to its first wait, and the Resume
 * passes later step the entries whose wait is met in that phase. Stopping or finishing only marks
 * an entry dead, since its frame may still be on the call stack. Compact destroys dead frames once
 * depth_ is back to 0. Entries are addressed by index while stepping, because any step can start
 * more routines and reallocate the vector.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// ---- awaitables: each records what the routine waits for in its promise ----------------------

namespace {
// Clears what the previous wait left behind, so an old predicate or child cannot affect the new
// one. The frame number lets Ready refuse to resume in the frame where the wait began.
WaitState& Prepare(Routine::promise_type& p, WaitState::Kind kind) {
    p.wait.kind = kind;
    p.wait.frame = World::Current().time().frameCount;
    p.wait.predicate = nullptr;
    p.wait.pendingChild = nullptr;
    p.wait.child = 0;
    return p.wait;
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    Prepare(*this, WaitState::Kind::NextFrame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    Prepare(*this, WaitState::Kind::EndOfFrame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    Prepare(*this, WaitState::Kind::FixedUpdate);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is absolute: at time 2.0, a wait of 0.5 gives 2.5. It follows scaled time, so
    // it stands still while the time scale is 0.
    Prepare(*this, WaitState::Kind::ScaledSeconds).until = World::Current().time().time + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    Prepare(*this, WaitState::Kind::RealSeconds).until =
        World::Current().time().realtime + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    Prepare(*this, WaitState::Kind::Predicate).predicate = std::move(w.predicate);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    // Stored negated, so Ready handles both predicate waits with one case.
    Prepare(*this, WaitState::Kind::Predicate).predicate = [p = std::move(w.predicate)] {
        return !p();
    };
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    // The promise now holds the child's frame as a raw address; Step takes it back right after
    // this suspension and starts it.
    Prepare(*this, WaitState::Kind::Child).pendingChild = child.Release().address();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Coroutine running) {
    Prepare(*this, WaitState::Kind::Child).child = running.id;
    return {};
}

// ---- scheduler -------------------------------------------------------------------------------

Scheduler::~Scheduler() {
    // Destroying a suspended frame runs the destructors of the routine's locals.
    for (auto& e : entries_) {
        if (e.handle) {
            e.handle.destroy();
        }
    }
}

Coroutine Scheduler::Start(Component* owner, Routine routine, std::string_view name) {
    if (!routine.valid()) {
        return {};
    }
    Entry e;
    e.handle = routine.Release();
    e.owner = owner;
    e.id = nextId_++;
    e.name = std::string(name);
    entries_.push_back(std::move(e));
    // Taken before stepping, because the routine may start others and back() would then be a
    // different entry. The handle is returned even if the routine ends in its first step.
    Coroutine handle{entries_.back().id};
    Step(entries_.size() - 1);
    return handle;
}

Scheduler::Entry* Scheduler::Find(std::uint64_t id) {
    for (auto& e : entries_) {
        if (e.id == id && !e.dead) {
            return &e;
        }
    }
    return nullptr;
}

bool Scheduler::IsRunning(Coroutine handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.dead; });
}

size_t Scheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

// Only marks the entry, because a routine may stop itself and destroying a running frame is
// undefined behaviour. Outside any step the frame is destroyed at once.
void Scheduler::Stop(Coroutine handle) {
    if (Entry* e = Find(handle.id)) {
        e->dead = true;
        needsCompact_ = true;
    }
    if (depth_ == 0) {
        Compact();
    }
}

// Stops every match, not just the first. Child routines are started with an empty name, so
// stopping a parent by name leaves its child running; StopAll reaches both through the shared
// owner.
void Scheduler::Stop(const Component* owner, std::string_view name) {
    for (auto& e : entries_) {
        if (!e.dead && e.owner == owner && e.name == name) {
            e.dead = true;
            needsCompact_ = true;
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (!e.dead && e.owner == owner) {
            e.dead = true;
            needsCompact_ = true;
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

// Seconds and predicates are tested only in the frame pass and only from the next frame on: a wait
// of 0 seconds begun in frame 10 resumes in frame 11.
bool Scheduler::Ready(const Entry& e, WaitState::Kind phase) const {
    const WaitState& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitState::Kind::None:
            return false;
        case WaitState::Kind::NextFrame:
            return phase == WaitState::Kind::NextFrame && w.frame < time_.frameCount;
        case WaitState::Kind::EndOfFrame:
            return phase == WaitState::Kind::EndOfFrame;
        case WaitState::Kind::FixedUpdate:
            return phase == WaitState::Kind::FixedUpdate;
        case WaitState::Kind::ScaledSeconds:
            return phase == WaitState::Kind::NextFrame && w.frame < time_.frameCount &&
                   time_.time >= w.until;
        case WaitState::Kind::RealSeconds:
            // The small tolerance accepts a clock that falls just short of the deadline through
            // rounding.
            return phase == WaitState::Kind::NextFrame && w.frame < time_.frameCount &&
                   time_.realtime >= w.until - 1e-9;
        case WaitState::Kind::Predicate:
            return phase == WaitState::Kind::NextFrame && w.frame < time_.frameCount &&
                   w.predicate && w.predicate();
        case WaitState::Kind::Child:
            // Satisfied whether the child finished, failed or was stopped. There is no frame
            // check, so a child that ends in a fixed step lets its parent continue in the same
            // frame.
            return phase == WaitState::Kind::NextFrame && !IsRunning(Coroutine{w.child});
    }
    return false;
}

void Scheduler::Step(size_t index) {
    ++depth_;
    // The handle is copied, since resume() can reallocate entries_ and leave a reference to the
    // entry dangling; the promise lives in the frame and stays put.
    Routine::Handle h = entries_[index].handle;
    h.resume();
    auto& promise = h.promise();
    // Tested before done(), because a routine that threw has ended as well and would otherwise
    // finish without a log line.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Error("Routine '{}' stopped by an exception: {}", entries_[index].name, ex.what());
        } catch (...) {
            Log::Error("Routine '{}' stopped by an exception", entries_[index].name);
        }
        promise.error = nullptr;
        entries_[index].dead = true;
        needsCompact_ = true;
    } else if (h.done()) {
        entries_[index].dead = true;
        // pendingChild is set only when a new Routine was awaited; waiting on an already running
        // Coroutine needs no start.
        needsCompact_ = true;
    } else if (promise.wait.kind == WaitState::Kind::Child && promise.wait.pendingChild) {
        // The routine awaits a new child routine: start it now on the same owner.
        auto child = Routine(Routine::Handle::from_address(promise.wait.pendingChild));
        promise.wait.pendingChild = nullptr;
        Component* owner = entries_[index].owner;
        // The child runs to its first wait inside this call; its id is what Ready polls for the
        // parent.
        promise.wait.child = Start(owner, std::move(child), {}).id;
        // Start may grow entries_; the handle is re-read by index by callers.
    }
    --depth_;
}

void Scheduler::Resume(WaitState::Kind phase) {
    // Routines started during this pass wait for a later point, so only earlier entries run.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Rechecks dead each time, since a routine stepped earlier in the pass may have stopped
        // this one.
        if (!entries_[i].dead && Ready(entries_[i], phase)) {
            Step(i);
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

void Scheduler::ResumeFixed() {
    Resume(WaitState::Kind::FixedUpdate);
}
// Serves the next-frame, timed, predicate and child waits alike.
void Scheduler::ResumeFrame() {
    Resume(WaitState::Kind::NextFrame);
}
void Scheduler::ResumeEndOfFrame() {
    Resume(WaitState::Kind::EndOfFrame);
}

void Scheduler::Compact() {
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    // Survivors keep their relative order, so routines go on being resumed in the order they were
    // started.
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (e.dead) {
            e.handle.destroy();
            e.handle = {};
            return true;
        }
        return false;
    });
    entries_.erase(it, entries_.end());
}

}  // namespace engine

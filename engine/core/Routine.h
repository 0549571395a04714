// Routines: C++20 coroutines run by the world's scheduler on a component, with the awaitables
// game code waits on (next frame, end of frame, scaled and real-time seconds, fixed step,
// predicate, another routine).
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

/// What a suspended routine waits for.
struct WaitState {
    enum class Kind : std::uint8_t {
        None,
        NextFrame,
        EndOfFrame,
        FixedUpdate,
        ScaledSeconds,
        RealSeconds,
        Predicate,
        Child
    };
    Kind kind = Kind::None;
    double until = 0.0;               ///< time to reach for the seconds kinds
    std::int64_t frame = 0;           ///< frame on which the wait began
    std::uint64_t child = 0;          ///< routine id for Child waits
    std::function<bool()> predicate;  ///< true when the routine may go on
    void* pendingChild = nullptr;     ///< a child routine's frame, handed to the scheduler
};

class Routine;

/// Handle to a started routine, for StopCoroutine.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

/// The coroutine type: `Routine Blink() { co_await WaitForSeconds{1}; ... }`.
class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        // Frames come from RoutineFrames' free lists, so a routine started again in steady
        // state (each touch, each crash) does not allocate.
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Release(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine&& child);
        std::suspend_always await_transform(Coroutine running);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace engine

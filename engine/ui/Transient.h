// Transient<T>: a member that copies of its owner do not take over (registrations, caches,
// listeners added from code). Instantiate copies components with their copy constructors;
// wrapping run-time state in Transient keeps a copy from pointing into the original.
#pragma once

namespace engine {

template <typename T>
struct Transient {
    T value{};

    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
};

}  // namespace engine

/*
 * Produces random integers, floats, points and rotations from one process-wide generator. Every
 * draw goes through Next, which advances the shared state under a mutex, so results depend on the
 * seed and on the order of calls. Until InitState is called the seed is 1.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <mutex>

namespace engine {
namespace {

// xoshiro128** state; one per process, seeded by --seed.
struct RandomState {
    std::uint32_t s[4];
    std::mutex mutex;
    RandomState() { Seed(1); }
    void Seed(std::uint64_t seed) {
        // splitmix64 spreads the seed over the state.
        for (int i = 0; i < 4; ++i) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s[i] = static_cast<std::uint32_t>(z ^ (z >> 31));
        }
    }
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t Next() {
        std::lock_guard lock(mutex);
        std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    // Seed takes no lock itself, so it is taken here.
    std::lock_guard lock(State().mutex);
    State().Seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widening to 64 bits keeps max - min from overflowing. Range(5, 15) has span 10, and a draw
    // of 37 gives 5 + 7 = 12.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(State().Next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1.
    return static_cast<float>(State().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Draws a point in the enclosing cube and tries again if it falls outside the sphere;
        // about 52% of points pass, so the number of draws varies.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) {
            return v;
        }
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine

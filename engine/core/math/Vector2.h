// Vector2: a 2D vector of floats (screen positions, UI sizes, touch deltas).
#pragma once

#include <glm/vec2.hpp>

#include <cmath>

namespace engine {

// Supplies 2D vector arithmetic by value: the binary operators return new vectors, and the
// compound ones assign the result of the matching binary operator. Lengths derive from
// sqrMagnitude, which Distance and normalized reach through magnitude. Division doesn't check its
// divisor, whereas normalized does guard against tiny lengths.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    glm::vec2 glm() const { return {x, y}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // Avoids the square root, so compare it with a squared distance.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). Lengths up to 1e-5 give zero, so callers must
        // not assume a unit result.
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    /// Lerp with t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;
};

inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

inline Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    // From (0, 0) to (10, 20), t = 0.25 gives (2.5, 5), and t = 2 is treated as 1.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}

}  // namespace engine

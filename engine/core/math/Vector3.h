// Vector3: a 3D vector of floats in the engine's left-handed frame (+X right, +Y up, +Z forward).
#pragma once

#include <glm/vec3.hpp>

#include <cmath>

namespace engine {

// Supplies 3D vector arithmetic by value, with small operations inline and the longer ones only
// declared. Lengths build on sqrMagnitude, and the compound operators build on the binary ones, so
// a change to either carries through. Directions go through normalized, which can return zero, so
// code that needs a unit vector has to check for that. Project, ProjectOnPlane and Reflect split
// or mirror a vector about a normal, but only Reflect relies on that normal having unit length.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 glm() const { return {x, y, z}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference so that a component can be written by index. An index other than 0 or 1
    // selects z, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; zero for (near-)zero vectors.
    Vector3 normalized() const {
        // The length is tested before dividing, so vectors no longer than 1e-5 become zero instead
        // of noise or NaN.
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    // One NaN or infinite component is enough to make this false.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping the operands flips the sign: right crossed with up gives forward, and up
        // crossed with right gives back.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        // fmin returns the other operand when one is NaN, so a NaN component doesn't spread if its
        // partner is a number. Max behaves the same way.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    /// Lerp with t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // Values of t outside [0, 1] extrapolate: from 0 to 10 on an axis, t = 1.5 gives 15.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    /// Unsigned angle between two vectors in degrees.
    static float Angle(Vector3 from, Vector3 to);
    /// Angle in degrees from `from` to `to` about `axis`, signed by the left-handed rule.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // Removes the part of v along the normal: (3, 4, 0) on the plane facing up gives (3, 0,
        // 0). A zero normal leaves v unchanged.
        return v - Project(v, planeNormal);
    }
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // Needs a unit normal. Direction (1, -1, 0) against up has dot -1, so 2 * up is added and
        // the result is (1, 1, 0).
        return direction - normal * (2.0f * Dot(direction, normal));
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    /// Exact comparison; use Approximately for tolerant checks.
    constexpr bool operator==(const Vector3&) const = default;
    static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
        // The tolerance is a distance between the two points, not a limit per component; squaring
        // it saves a square root.
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace engine

// Vector4: four floats (homogeneous points, clip planes, shader parameters).
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/math/Vector3.h"

namespace engine {

// Keeps four plain floats and passes through glm::vec4 for matrix products, while its own
// arithmetic treats w like the other components.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // In a Matrix4x4 product, w_ = 1 adds the fourth column (an affine matrix's translation) in
    // full and 0 leaves it out.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    explicit Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    glm::vec4 glm() const { return {x, y, z, w}; }
    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    Vector3 xyz() const { return {x, y, z}; }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // Compares exactly, with no tolerance; a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace engine

// Matrix4x4: a column-major 4x4 matrix (transforms, camera and projection matrices).
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    glm::mat4 m{1.0f};

    Matrix4x4() = default;
    explicit Matrix4x4(const glm::mat4& g) : m(g) {}

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    /// OpenGL-style perspective projection (view space looks down -Z), fov in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    /// Element at row r, column c.
    float Get(int r, int c) const { return m[c][r]; }
    void Set(int r, int c, float v) { m[c][r] = v; }
    Vector4 GetRow(int r) const { return {m[0][r], m[1][r], m[2][r], m[3][r]}; }
    Vector4 GetColumn(int c) const { return Vector4(m[c]); }
    void SetRow(int r, Vector4 v);

    Matrix4x4 inverse() const { return Matrix4x4(glm::inverse(m)); }
    Matrix4x4 transpose() const { return Matrix4x4(glm::transpose(m)); }

    /// Transforms a point with the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Transforms a point by the affine part only.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const { return Vector4(m * v.glm()); }
    Matrix4x4 operator*(const Matrix4x4& o) const { return Matrix4x4(m * o.m); }
    bool operator==(const Matrix4x4& o) const { return m == o.m; }
};

}  // namespace engine

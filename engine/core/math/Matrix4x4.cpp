/*
 * Builds transform and projection matrices through GLM and applies them to points and directions.
 * The three multiply methods differ in whether they use the translation column and whether they
 * divide by w.
 */
#include "engine/core/math/Matrix4x4.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/math/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rightmost factor acts first: with scale 2, no rotation and position (5, 0, 0), the point
    // (1, 0, 0) goes to (2, 0, 0) and then (7, 0, 0).
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    return Matrix4x4(glm::translate(glm::mat4(1.0f), v.glm()));
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    return Matrix4x4(glm::scale(glm::mat4(1.0f), v.glm()));
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The conversion expects a unit quaternion; normalized() also turns a zero one into identity.
    return Matrix4x4(glm::mat4_cast(q.normalized().glm()));
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    return Matrix4x4(glm::perspective(fovDegrees * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    return Matrix4x4(glm::ortho(left, right, bottom, top, zNear, zFar));
}

void Matrix4x4::SetRow(int r, Vector4 v) {
    // GLM indexes the column first, so one row is spread over four columns.
    m[0][r] = v.x;
    m[1][r] = v.y;
    m[2][r] = v.z;
    m[3][r] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    glm::vec4 h = m * glm::vec4(p.glm(), 1.0f);
    // When w is 0 the divide is skipped, which avoids infinities.
    float w = h.w != 0.0f ? 1.0f / h.w : 1.0f;
    return {h.x * w, h.y * w, h.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return Vector3(glm::vec3(m * glm::vec4(p.glm(), 1.0f)));
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // The 3x3 part drops translation but keeps scale, so the length can change.
    return Vector3(glm::mat3(m) * v.glm());
}

}  // namespace engine

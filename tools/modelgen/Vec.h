// Vec: the small vector, quaternion and seeded-random toolkit the model generator builds with.
// Everything is in the engine's frame (Y up, +X right, +Z forward); the glTF writer converts.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace modelgen {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline float Rad(float deg) {
    return deg * kPi / 180.0f;
}

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    bool operator==(const Vec3&) const = default;
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec3 Normalize(Vec3 a) {
    float l = Length(a);
    return l > 1e-12f ? a / l : Vec3{0, 1, 0};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Scale(Vec3 a, Vec3 s) {
    return {a.x * s.x, a.y * s.y, a.z * s.z};
}
inline float Smoothstep(float e0, float e1, float x) {
    float t = std::fmin(std::fmax((x - e0) / (e1 - e0), 0.0f), 1.0f);
    return t * t * (3 - 2 * t);
}

/// Rotation quaternion (x, y, z, w), Hamilton product, rotating column vectors.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }

    static Quat Axis(Vec3 axis, float deg) {
        Vec3 a = Normalize(axis);
        float h = Rad(deg) * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    /// The engine's Euler convention: about Z, then X, then Y (degrees).
    static Quat Euler(float ex, float ey, float ez) {
        return Axis({0, 1, 0}, ey) * Axis({1, 0, 0}, ex) * Axis({0, 0, 1}, ez);
    }
    /// The rotation whose local axes are the given orthonormal right, up and forward vectors.
    static Quat FromAxes(Vec3 r, Vec3 u, Vec3 f) {
        float trace = r.x + u.y + f.z;
        Quat q;
        if (trace > 0) {
            float s = std::sqrt(trace + 1.0f) * 2;
            q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
        } else if (r.x > u.y && r.x > f.z) {
            float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
            q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
        } else if (u.y > f.z) {
            float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
            q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
        } else {
            float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
            q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
        }
        float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        return {q.x / l, q.y / l, q.z / l, q.w / l};
    }
    /// A rotation whose up axis is `up` and whose forward axis leans towards `forwardHint`.
    static Quat UpForward(Vec3 up, Vec3 forwardHint) {
        Vec3 u = Normalize(up);
        Vec3 f = Normalize(forwardHint - u * Dot(forwardHint, u));
        return FromAxes(Cross(u, f), u, f);
    }
};

/// A placement: scale, then rotate, then translate.
struct Xform {
    Vec3 t;
    Quat r;
    Vec3 s{1, 1, 1};

    Vec3 Point(Vec3 p) const { return r.Rotate(Scale(p, s)) + t; }
    /// Normals go through the inverse-transpose of the scale.
    Vec3 Normal(Vec3 n) const { return Normalize(r.Rotate({n.x / s.x, n.y / s.y, n.z / s.z})); }
    Xform operator*(const Xform& child) const {
        // Exact when the parent's scale is uniform, which is all the generator composes.
        return {Point(child.t), r * child.r, Scale(s, child.s)};
    }
};

inline Xform At(Vec3 t, Quat r = {}, Vec3 s = {1, 1, 1}) {
    return {t, r, s};
}

/// Deterministic generator so every run writes byte-identical files.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    /// Uniform in [0, 1).
    float Unit() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<float>((state_ * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t state_;
};

}  // namespace modelgen

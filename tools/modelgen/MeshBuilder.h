// MeshBuilder: collects triangles for one mesh, each with a material and a smoothing rule, and
// turns them into indexed primitives (one per material) with normals. A face's front is the
// side its normal cross(b - a, c - a) points to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/modelgen/Vec.h"

namespace modelgen {

/// A vertex colour (linear, 0..1).
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

class MeshBuilder {
public:
    struct Vertex {
        Vec3 p;
        Vec3 n;
        Vec2 uv;
    };
    struct Primitive {
        std::string material;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        bool hasUV = false;
        /// One per vertex, or none (the vertices take the material's colour alone).
        std::vector<Colour> colours;
    };

    /// Faces added from now on use this material (a name from the palette).
    void Material(const std::string& name);
    /// Faces added from now on are shaded flat.
    void Flat();
    /// Faces added from now on form a new smoothing group: a corner's normal averages the
    /// faces of the group that meet there and turn by less than `angleDeg` from this face.
    void Smooth(float angleDeg);

    /// Places what is added next: the transform is composed with the current one.
    void Push(const Xform& x);
    void Pop();

    void Tri(Vec3 a, Vec3 b, Vec3 c);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// The same, wound so the face points along `outward` (convex pieces, caps, strips).
    void TriFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
    void QuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
    /// A face with the given corner normals (its winding is turned to agree with them).
    void TriN(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc);
    void QuadN(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 na, Vec3 nb, Vec3 nc, Vec3 nd);
    /// A flat quad with texture coordinates (a: uv 0,0; b: 1,0; c: 1,1; d: 0,1).
    void QuadUV(Vec3 a, Vec3 b, Vec3 c, Vec3 d);

    /// Adds another builder's faces (with their materials and smoothing) under the current
    /// transform.
    void Append(const MeshBuilder& other);
    /// Mirrors everything in x (and keeps faces facing out).
    void MirrorX();

    bool empty() const { return faces_.empty(); }
    size_t faceCount() const { return faces_.size(); }
    /// The indexed primitives, in the order their materials were first used.
    std::vector<Primitive> Build() const;

private:
    struct Face {
        Vec3 p[3];
        Vec3 n[3];
        Vec2 uv[3];
        int material = 0;
        int group = -1;  ///< -1: flat
        bool explicitNormals = false;
        bool hasUV = false;
    };
    void Add(Face f);
    Xform Current() const { return stack_.empty() ? Xform{} : stack_.back(); }

    std::vector<Face> faces_;
    std::vector<std::string> materials_;
    std::vector<float> groupCos_;
    int material_ = -1;
    int group_ = -1;
    std::vector<Xform> stack_;
};

}  // namespace modelgen

// UiMesh: the geometry of one UI graphic in its own local space, as quads of four vertices
// (bottom-left, top-left, top-right, bottom-right; a triangle repeats its last vertex).
// Vertex colours multiply the graphic's colour when it is drawn.
#pragma once

#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace engine {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::white();
};

class UiMesh {
public:
    void Clear() { vertices_.clear(); }
    size_t quadCount() const { return vertices_.size() / 4; }
    const std::vector<UiVertex>& vertices() const { return vertices_; }

    void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
        vertices_.push_back(a);
        vertices_.push_back(b);
        vertices_.push_back(c);
        vertices_.push_back(d);
    }
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        AddQuad(a, b, c, c);
    }
    /// An axis-aligned rectangle with the matching part of the texture.
    void AddRect(const Rect& r, const Rect& uv, Color color = Color::white()) {
        AddQuad({{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, color},
                {{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, color},
                {{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, color},
                {{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, color});
    }
    /// Summed area of the quads (triangles count once); for tests of fill geometry.
    float Area() const;

private:
    std::vector<UiVertex> vertices_;
};

inline float UiMesh::Area() const {
    auto tri = [](Vector2 a, Vector2 b, Vector2 c) {
        float cross = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        return cross < 0 ? -cross * 0.5f : cross * 0.5f;
    };
    float area = 0.0f;
    for (size_t i = 0; i + 3 < vertices_.size(); i += 4) {
        Vector2 a = vertices_[i].position, b = vertices_[i + 1].position,
                c = vertices_[i + 2].position, d = vertices_[i + 3].position;
        area += tri(a, b, c) + tri(a, c, d);
    }
    return area;
}

}  // namespace engine

// MeshFilter: which mesh an object's MeshRenderer draws.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);

    Mesh* sharedMesh() const { return mesh_.get(); }
    void sharedMesh(Mesh* m);
    /// This filter's own copy of the mesh, made on first use (edits change only this object).
    Mesh* mesh();
    void mesh(Mesh* m) { sharedMesh(m); }

private:
    friend void RegisterRenderTypes();
    Ref<Mesh> mesh_;
    std::unique_ptr<Mesh> own_;
};

}  // namespace engine

// MeshRenderer: draws the object's MeshFilter mesh with its materials (one per sub-mesh).
// Materials are shared; material()/materials() give this renderer its own copies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class IRenderObjectHandler;
class Mesh;

class MeshRenderer final : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    void OnEnable() override;
    void OnDisable() override;

    Material* sharedMaterial() const;
    void sharedMaterial(Material* m);
    std::vector<Material*> sharedMaterials() const;
    void sharedMaterials(const std::vector<Material*>& ms);
    /// The material slots without a copy of the list (the renderer reads them every pass).
    int sharedMaterialCount() const { return static_cast<int>(materials_.size()); }
    /// The material in slot `index` (null when the slot is empty or out of range).
    Material* GetSharedMaterial(int index) const;
    /// This renderer's own copy of its first material (made on first use).
    Material* material();
    void material(Material* m) { sharedMaterial(m); }
    /// Own copies of every material (made on first use).
    std::vector<Material*> materials();

    /// Drawn by some camera in the last rendered frame.
    bool isVisible() const;
    /// World-space box around the mesh.
    Bounds bounds() const;
    /// bounds() for the renderer's mesh when the caller has already looked it up.
    Bounds bounds(const Mesh& mesh) const;
    Mesh* mesh() const;

    // Renderer side.
    void MarkVisible(std::uint64_t frame) { visibleFrame_ = frame; }
    /// Calls OnWillRenderObject on the enabled components of this object that implement it.
    void NotifyWillRender();

private:
    friend void RegisterRenderTypes();
    std::vector<Ref<Material>> materials_;
    /// Copies this renderer made (material()/materials()).
    std::vector<std::shared_ptr<Material>> own_;
    /// The original's copies a clone still draws with: kept alive with the clone, so
    /// destroying the original does not leave the clone without its materials.
    std::vector<std::shared_ptr<Material>> inherited_;
    std::uint64_t visibleFrame_ = 0;
};

}  // namespace engine

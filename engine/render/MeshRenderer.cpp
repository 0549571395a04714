/*
 * Keeps a renderer's material slots and gives drawing code its mesh, bounds and visibility. The
 * slots hold references, while two further lists hold ownership: copies this renderer made, and
 * copies taken over from the renderer it was cloned from. Asking for materials() rewrites the
 * slots to point at own copies, so later shared reads return those copies too. OnEnable and
 * OnDisable enter it in and take it out of the current RenderRegistry, whose frame counter also
 * decides visibility.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/IRenderObjectHandler.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other) : Behaviour(other) {
    // A copy shares the original's materials, its own copies included, until it asks for its own.
    for (const auto& m : other.materials_) {
        materials_.push_back(m);
    }
    inherited_ = other.inherited_;
    // The original's own copies go to inherited_, not own_, so materials() on the clone does not
    // count them as its own and copies them again.
    inherited_.insert(inherited_.end(), other.own_.begin(), other.own_.end());
}

MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::OnEnable() {
    RenderRegistry::Current().Add(this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Current().Remove(this);
}

Material* MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().get();
}

void MeshRenderer::sharedMaterial(Material* m) {
    // Only slot 0 changes. Replaced copies stay in own_, so pointers from material() outlive the
    // swap.
    if (materials_.empty()) {
        materials_.emplace_back(m);
    } else {
        materials_.front() = m;
    }
}

std::vector<Material*> MeshRenderer::sharedMaterials() const {
    std::vector<Material*> out;
    for (const auto& m : materials_) {
        out.push_back(m.get());
    }
    return out;
}

Material* MeshRenderer::GetSharedMaterial(int index) const {
    if (index < 0 || index >= sharedMaterialCount()) {
        return nullptr;
    }
    return materials_[static_cast<size_t>(index)].get();
}

void MeshRenderer::sharedMaterials(const std::vector<Material*>& ms) {
    materials_.clear();
    for (Material* m : ms) {
        materials_.emplace_back(m);
    }
}

Material* MeshRenderer::material() {
    // This copies the materials of all slots, not just the first.
    auto all = materials();
    return all.empty() ? nullptr : all.front();
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    for (auto& ref : materials_) {
        Material* m = ref.get();
        bool mine = false;
        for (const auto& o : own_) {
            mine = mine || o.get() == m;
        }
        // An empty slot stays null in the result, so indexes match the slots. A material used in
        // two slots gives two separate copies, as the second slot still points at the original.
        if (m && !mine) {
            auto copy = std::make_shared<Material>(*m);
            copy->name(m->name() + " (Instance)");
            ref = copy.get();
            m = copy.get();
            own_.push_back(std::move(copy));
        }
        out.push_back(m);
    }
    return out;
}

bool MeshRenderer::isVisible() const {
    // Zero means never drawn, so a new renderer is not visible even while the registry's frame is
    // 0.
    return visibleFrame_ != 0 && visibleFrame_ == RenderRegistry::Current().frame;
}

Mesh* MeshRenderer::mesh() const {
    auto* f = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    return f ? f->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    return m ? bounds(*m) : Bounds{};
}

Bounds MeshRenderer::bounds(const Mesh& mesh) const {
    const Transform* t = transform();
    return t ? mesh.bounds().Transformed(t->localToWorldMatrix()) : Bounds{};
}

void MeshRenderer::NotifyWillRender() {
    // Collect first: a handler may add components or render other cameras. Objects carry a
    // handler or two, so a fixed list on the stack serves (every pass asks, and it must not
    // allocate); the rare object with more hands the rest a heap list.
    constexpr size_t kInline = 8;
    Ref<Component> inlineTargets[kInline];
    std::vector<Ref<Component>> moreTargets;
    size_t count = 0;
    for (const auto& c : gameObject()->components()) {
        if (dynamic_cast<IRenderObjectHandler*>(c.get()) && c->enabled()) {
            if (count < kInline) {
                inlineTargets[count] = c.get();
            } else {
                moreTargets.emplace_back(c.get());
            }
            ++count;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        // With ten handlers, 0 to 7 come from the stack and 8 and 9 from moreTargets[0] and [1].
        // Each is checked again because an earlier handler may have destroyed or disabled it.
        Component* c = i < kInline ? inlineTargets[i].get() : moreTargets[i - kInline].get();
        if (c && c->isActiveAndEnabled()) {
            dynamic_cast<IRenderObjectHandler*>(c)->OnWillRenderObject();
        }
    }
}

}  // namespace engine

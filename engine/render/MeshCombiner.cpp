/*
 * Merges the meshes below an object when it wakes. CollectParts walks the subtree and sorts the
 * parts into one group per layer, GatherMaterials lists each group's materials, and SharedMerged
 * finds the group's mesh in a per-world cache or has BuildMerged make it. Awake then adds a child
 * object to draw it and switches off the renderers of the parts. A material's index in the group's
 * list is also its sub-mesh in the merged mesh and its slot in the new renderer, so that order
 * must stay the same throughout.
 */
#include "engine/render/MeshCombiner.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

/// One static part to merge: its mesh, its renderer and its place in the combiner's space.
struct Part {
    Mesh* mesh;
    MeshRenderer* renderer;
    Matrix4x4 toRoot;
};

/// The parts of one layer and the materials they draw with, in order of first use.
struct LayerGroup {
    // The object that draws a merged mesh has a single layer, so parts on different layers need
    // separate groups.
    int layer;
    std::vector<Part> parts;
    std::vector<Material*> materials;
};

/// Merged meshes of this world by the exact parts they were made from, so that instances of one
/// model share one mesh. The sources are held weakly: a hit whose sources are gone is rebuilt.
class CombinedMeshCache final : public Object {
public:
    struct Entry {
        std::vector<Ref<Object>> sources;
        std::unique_ptr<Mesh> mesh;
    };

    // Creates the cache on first use. The world's resources own it and the service entry is a
    // plain pointer, taken before ownership is moved away.
    static CombinedMeshCache& Of(World& world) {
        if (auto* c = world.GetService<CombinedMeshCache>()) {
            return *c;
        }
        auto owned = std::make_unique<CombinedMeshCache>();
        CombinedMeshCache* raw = owned.get();
        raw->name("Combined mesh cache");
        world.resources().Add(typeid(CombinedMeshCache), "__combined_meshes", std::move(owned));
        world.SetService<CombinedMeshCache>(raw);
        return *raw;
    }

    std::unordered_map<std::string, Entry> entries;
};

// Adds the raw bytes of a value, so keys match only on bit-identical values. Suits plain types
// without padding, such as the pointers, ints and matrices used here.
template <typename T>
void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Any other component stops the merge, including a nested MeshCombiner, which leaves that object's
// subtree to its own combiner.
bool OnlyDrawsAMesh(const GameObject& go) {
    for (const auto& c : go.components()) {
        Component* p = c.get();
        if (!dynamic_cast<Transform*>(p) && !dynamic_cast<MeshFilter*>(p) &&
            !dynamic_cast<MeshRenderer*>(p)) {
            return false;
        }
    }
    return true;
}

bool Excluded(const GameObject& go, const std::vector<std::string>& exclude) {
    // The first test keeps already merged meshes from being merged again.
    return go.name() == MeshCombiner::kCombinedName ||
           std::find(exclude.begin(), exclude.end(), go.name()) != exclude.end();
}

/// Walks below `t`, collecting the parts that may be merged; a part left alone keeps its subtree.
/// `toRoot` places `t` in the combiner's space, made from local placements only so that the same
/// model gives the same figures wherever it stands (and so shares its merged mesh).
void CollectParts(const Transform& t, const Matrix4x4& toRoot,
                  const std::vector<std::string>& exclude, std::vector<LayerGroup>& groups) {
    for (Transform* child : t.children()) {
        GameObject& go = *child->gameObject();
        // Skipping here also skips the recursion below, so the whole subtree stays as it is. An
        // object without a mesh is still walked through.
        if (!go.activeSelf() || Excluded(go, exclude) || !OnlyDrawsAMesh(go)) {
            continue;
        }
        auto* filter = go.GetComponent<MeshFilter>();
        auto* renderer = go.GetComponent<MeshRenderer>();
        Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        if (filter && renderer && !renderer->enabled()) {
            continue;  // switched off on purpose: something may switch it on
        }
        // Placements add up on the way down: with no rotation or scale, a child at (1, 0, 0) with
        // its own child at (2, 0, 0) puts the latter at (3, 0, 0).
        const Matrix4x4 childToRoot =
            toRoot *
            Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale());
        if (mesh && renderer && mesh->vertexCount() > 0) {
            auto g = std::find_if(groups.begin(), groups.end(),
                                  [&](const LayerGroup& x) { return x.layer == go.layer(); });
            if (g == groups.end()) {
                groups.push_back(LayerGroup{go.layer(), {}, {}});
                // push_back may move the storage, so the iterator is taken afresh.
                g = groups.end() - 1;
            }
            g->parts.push_back(Part{mesh, renderer, childToRoot});
        }
        CollectParts(*child, childToRoot, exclude, groups);
    }
}

/// The sub-meshes a part draws: those with a material in the renderer's matching slot.
int DrawnSubMeshes(const Part& p) {
    // Three sub-meshes with two material slots give 2, and two sub-meshes with three slots also
    // give 2.
    return std::min(p.mesh->subMeshCount(), p.renderer->sharedMaterialCount());
}

// Must run before the mesh is built, because AppendPart looks up each material's index in this
// list. Empty slots are left out.
void GatherMaterials(LayerGroup& g) {
    for (const Part& p : g.parts) {
        for (int s = 0; s < DrawnSubMeshes(p); ++s) {
            Material* m = p.renderer->GetSharedMaterial(s);
            if (m && std::find(g.materials.begin(), g.materials.end(), m) == g.materials.end()) {
                g.materials.push_back(m);
            }
        }
    }
}

// Builds the cache key from each part's mesh, slot count, materials and placement, and collects
// the same meshes and materials as references. Storing the slot count keeps the variable-length
// list of materials from running into the next field. Equal keys also mean the same order of first
// use, so a cached mesh's sub-meshes line up with this group's materials.
std::string KeyOf(const LayerGroup& g, std::vector<Ref<Object>>& sources) {
    std::string key;
    for (const Part& p : g.parts) {
        AppendBytes(key, p.mesh);
        sources.emplace_back(p.mesh);
        const int slots = DrawnSubMeshes(p);
        AppendBytes(key, slots);
        for (int s = 0; s < slots; ++s) {
            Material* m = p.renderer->GetSharedMaterial(s);
            AppendBytes(key, m);
            sources.emplace_back(m);
        }
        AppendBytes(key, p.toRoot.m);
    }
    return key;
}

/// Appends one part's vertices (moved into the combiner's space) and its indices per material.
void AppendPart(const Part& p, const std::vector<Material*>& materials, bool withUv,
                bool withColors, std::vector<Vector3>& pos, std::vector<Vector3>& nrm,
                std::vector<Vector2>& uv, std::vector<Color>& col,
                std::vector<std::vector<std::uint32_t>>& indices) {
    const Mesh& m = *p.mesh;
    // The part's indices count from its own first vertex, so they are shifted by the number of
    // vertices already merged: with 24 in place, index 2 becomes 26.
    const auto base = static_cast<std::uint32_t>(pos.size());
    const size_t n = m.vertices().size();
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2,
    // 1, 1), a normal along (1, 1, 0) becomes (0.5, 1, 0), about (0.45, 0.89, 0) once normalized.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.toRoot.m)));
    for (size_t i = 0; i < n; ++i) {
        pos.push_back(p.toRoot.MultiplyPoint3x4(m.vertices()[i]));
        const Vector3 local = i < m.normals().size() ? m.normals()[i] : Vector3{0.0f, 1.0f, 0.0f};
        const glm::vec3 w = normalMatrix * glm::vec3(local.x, local.y, local.z);
        const float len = glm::length(w);
        nrm.push_back(len > 0.0f ? Vector3{w.x / len, w.y / len, w.z / len} : local);
        if (withUv) {
            // Once one part has UVs, each vertex gets an entry, zero where its mesh has none,
            // because Mesh requires a non-empty attribute array to match the vertex count. Colours
            // work the same way, with white.
            uv.push_back(i < m.uv().size() ? m.uv()[i] : Vector2{0.0f, 0.0f});
        }
        if (withColors) {
            col.push_back(i < m.colors().size() ? m.colors()[i] : Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    // A mirroring placement turns the triangles inside out; their winding is turned back.
    const bool mirrored = glm::determinant(glm::mat3(p.toRoot.m)) < 0.0f;
    for (int s = 0; s < DrawnSubMeshes(p); ++s) {
        Material* mat = p.renderer->GetSharedMaterial(s);
        if (!mat) {
            continue;
        }
        const size_t slot = static_cast<size_t>(std::find(materials.begin(), materials.end(), mat) -
                                                materials.begin());
        const auto& tris = m.GetTriangles(s);
        auto& out = indices[slot];
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            out.push_back(base + tris[t]);
            // For a mirrored part with base 10, triangle 0, 1, 2 is written as 10, 12, 11.
            out.push_back(base + (mirrored ? tris[t + 2] : tris[t + 1]));
            out.push_back(base + (mirrored ? tris[t + 1] : tris[t + 2]));
        }
    }
}

// A first pass finds which optional attributes any part uses and how many vertices there are; the
// second appends the parts in order. If no part has UVs or colours, that array stays empty and
// Mesh supplies its defaults.
std::unique_ptr<Mesh> BuildMerged(const LayerGroup& g, const std::string& name) {
    bool withUv = false;
    bool withColors = false;
    size_t vertexCount = 0;
    for (const Part& p : g.parts) {
        withUv = withUv || !p.mesh->uv().empty();
        withColors = withColors || !p.mesh->colors().empty();
        vertexCount += p.mesh->vertices().size();
    }
    std::vector<Vector3> pos;
    std::vector<Vector3> nrm;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    pos.reserve(vertexCount);
    nrm.reserve(vertexCount);
    std::vector<std::vector<std::uint32_t>> indices(g.materials.size());
    for (const Part& p : g.parts) {
        AppendPart(p, g.materials, withUv, withColors, pos, nrm, uv, col, indices);
    }
    auto mesh = std::make_unique<Mesh>(name);
    mesh->vertices(std::move(pos));
    mesh->normals(std::move(nrm));
    if (withUv) {
        mesh->uv(std::move(uv));
    }
    if (withColors) {
        mesh->colors(std::move(col));
    }
    mesh->subMeshCount(static_cast<int>(indices.size()));
    for (size_t i = 0; i < indices.size(); ++i) {
        mesh->SetTriangles(std::move(indices[i]), static_cast<int>(i));
    }
    mesh->RecalculateBounds();
    return mesh;
}

Mesh* SharedMerged(World& world, const LayerGroup& g, const std::string& name) {
    std::vector<Ref<Object>> sources;
    std::string key = KeyOf(g, sources);
    auto& entries = CombinedMeshCache::Of(world).entries;
    auto it = entries.find(key);
    if (it != entries.end()) {
        // The key holds raw addresses, which a later object may reuse, so a match counts only
        // while the recorded sources still exist.
        const bool alive = std::all_of(it->second.sources.begin(), it->second.sources.end(),
                                       [](const Ref<Object>& r) { return r.get() != nullptr; });
        if (alive) {
            return it->second.mesh.get();
        }
        // The key and the sources just gathered then go into a fresh entry. The cache owns the
        // mesh, and callers get a plain pointer.
        entries.erase(it);
    }
    auto& entry = entries[std::move(key)];
    entry.sources = std::move(sources);
    entry.mesh = BuildMerged(g, name);
    return entry.mesh.get();
}

}  // namespace

void MeshCombiner::Awake() {
    if (done_) {
        return;  // a copy of a merged object already carries its merged meshes
    }
    done_ = true;
    GameObject* root = gameObject();
    Transform* rt = root->transform();
    std::vector<LayerGroup> groups;
    // The walk starts from identity and covers only the objects below, so a mesh on the combiner's
    // own object is not merged.
    CollectParts(*rt, Matrix4x4::identity(), exclude, groups);
    World& world = World::Current();
    for (LayerGroup& g : groups) {
        GatherMaterials(g);
        // Nothing in the group has a material, so its renderers are left on.
        if (g.materials.empty()) {
            continue;
        }
        Mesh* merged = SharedMerged(world, g, root->name() + " (Combined)");
        GameObject* go = world.CreateGameObject(kCombinedName, root->sceneHandle());
        // The object is kept inactive until its mesh, materials and parent are in place. The
        // vertices are already in the root's space, so it needs no placement of its own under the
        // root.
        go->SetActive(false);
        go->layer(g.layer);
        go->AddComponent<MeshFilter>()->sharedMesh(merged);
        go->AddComponent<MeshRenderer>()->sharedMaterials(g.materials);
        go->transform()->SetParent(rt, false);
        go->SetActive(true);
        // Done only once the replacement exists. The list covers each part of the group, so the
        // switched-off renderers are the ones whose geometry went into the merged mesh.
        for (const Part& p : g.parts) {
            p.renderer->enabled(false);
        }
        ++combined_;
    }
}

}  // namespace engine

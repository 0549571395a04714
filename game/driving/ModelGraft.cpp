/*
 * Lays a loaded model over the object it sits on, once, at wake. Awake finds the model node that
 * stands for the root, Merge walks both trees together, and Place then moves chosen nodes. Matched
 * nodes get their meshes through Dress and unmatched ones are copied whole, with both routes
 * taking their materials from Swapped. The model itself is only read.
 */
#include "game/driving/ModelGraft.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;
using engine::Transform;

namespace {

// Looks at direct children only; the first match wins.
Transform* ChildNamed(const Transform& parent, const std::string& name) {
    for (Transform* c : parent.children()) {
        if (c->gameObject()->name() == name) {
            return c;
        }
    }
    return nullptr;
}

/// Whether anything in the subtree draws (a bare marker node is not worth copying).
bool Draws(const Transform& t) {
    if (t.gameObject()->GetComponent<engine::MeshRenderer>()) {
        return true;
    }
    for (Transform* c : t.children()) {
        if (Draws(*c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Each early return comes before the first change, so a failed graft leaves the prefab as it was
// and grafted() false.
void ModelGraft::Awake() {
    const std::string& owner = gameObject()->name();
    if (model.empty()) {
        engine::Log::Warning("ModelGraft: '{}' names no model; it shows none", owner);
        return;
    }
    auto* asset = engine::Resources::Load<GameObject>(model);
    if (!asset) {
        engine::Log::Warning("ModelGraft: '{}': model '{}' is missing; it shows none", owner,
                             model);
        return;
    }
    const Transform* from =
        modelRoot.empty() ? asset->transform() : asset->transform()->Find(modelRoot);
    if (!from) {
        engine::Log::Warning("ModelGraft: '{}': model '{}' has no node '{}'; it shows none", owner,
                             model, modelRoot);
        return;
    }
    // Merge overwrites the poses of matched nodes, so Place has to come second for its placements
    // to last. It can then also find nodes that Merge copied in.
    Merge(*from, *transform());
    Place(*from);
    grafted_ = true;
}

// Handles the children of the pair, not the pair itself, so the root keeps its own pose. Matching
// is by name within one level, so siblings need distinct names. An unmatched node that draws
// nothing is dropped with its subtree.
void ModelGraft::Merge(const Transform& from, Transform& onto) {
    for (Transform* c : from.children()) {
        const GameObject& node = *c->gameObject();
        if (Transform* match = ChildNamed(onto, node.name())) {
            match->localPosition(c->localPosition());
            match->localRotation(c->localRotation());
            match->localScale(c->localScale());
            Dress(node, *match->gameObject());
            Merge(*c, *match);
        } else if (Draws(*c)) {
            GameObject* copy = engine::Instantiate(node, &onto, false);
            // Keeps the model's name on the copy, so that a path in placements can still reach it.
            copy->name(node.name());
            SwapMaterials(*copy);
        }
    }
}

void ModelGraft::Dress(const GameObject& from, GameObject& onto) {
    const auto* filter = from.GetComponent<engine::MeshFilter>();
    const auto* renderer = from.GetComponent<engine::MeshRenderer>();
    if (!filter || !renderer || onto.GetComponent<engine::MeshFilter>()) {
        return;  // nothing to show, or the prefab draws this node itself
    }
    onto.AddComponent<engine::MeshFilter>()->sharedMesh(filter->sharedMesh());
    // A local copy of the list, so swapping slots leaves the model's own renderer unchanged; slot
    // order is kept.
    std::vector<engine::Material*> mats = renderer->sharedMaterials();
    for (engine::Material*& m : mats) {
        m = Swapped(m);
    }
    onto.AddComponent<engine::MeshRenderer>()->sharedMaterials(mats);
}

void ModelGraft::SwapMaterials(GameObject& root) {
    if (materials.empty()) {
        return;
    }
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        std::vector<engine::Material*> mats = r->sharedMaterials();
        bool changed = false;
        for (engine::Material*& m : mats) {
            engine::Material* swapped = Swapped(m);
            changed = changed || swapped != m;
            m = swapped;
        }
        if (changed) {
            r->sharedMaterials(mats);
        }
    }
}

// The first entry with a matching name and a material set wins. An entry without a material is
// passed over, and an empty slot stays empty.
engine::Material* ModelGraft::Swapped(engine::Material* m) const {
    if (!m) {
        return m;
    }
    for (const MaterialSwap& s : materials) {
        if (s.material.get() && s.name == m->name()) {
            return s.material.get();
        }
    }
    return m;
}

// Entries apply in list order, and moving a node carries its children along, so a parent should be
// listed before its child. An entry that cannot be resolved is skipped alone.
void ModelGraft::Place(const Transform& modelRootNode) {
    Transform* root = transform();
    for (const NodePlacement& p : placements) {
        Transform* node = root->Find(p.node);
        const Transform* at = modelRootNode.Find(p.at);
        if (!node || !at) {
            engine::Log::Warning("ModelGraft: '{}': cannot place '{}' at model node '{}'",
                                 gameObject()->name(), p.node, p.at);
            continue;
        }
        // The model node's pose relative to the model, carried over to the prefab's root.
        const engine::Vector3 local = modelRootNode.InverseTransformPoint(at->position());
        // Takes the model root's turn out before the prefab root's is put in: about one axis, a
        // node at 120 degrees under a root at 90 keeps 30, and a prefab root at 10 gives 40.
        const engine::Quaternion turn =
            engine::Quaternion::Inverse(modelRootNode.rotation()) * at->rotation();
        node->position(root->TransformPoint(local));
        node->rotation(root->rotation() * turn);
    }
}

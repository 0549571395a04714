// World: deep copies of objects and prefabs with their references remapped.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

GameObject* World::CopyTree(const GameObject& src, Transform* parent, int scene,
                            RemapTable& table) {
    // Not a root and not active yet: the caller places and activates the copy.
    GameObject* copy = CreateDetached(src.name(), scene);
    // Fields are set directly, so copying them runs no activation.
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    Transform* t = copy->transform_;
    t->localPosition_ = src.transform_->localPosition_;
    t->localRotation_ = src.transform_->localRotation_;
    t->localScale_ = src.transform_->localScale_;
    t->AttachTo(parent, -1);
    // Filled while copying, so that once the whole tree exists a reference to a later sibling or
    // child can be resolved as well.
    table[&src] = copy;
    table[src.transform_] = t;
    for (const auto& c : src.components_) {
        // The copy already got its own Transform from CreateDetached.
        if (c.get() == src.transform_ || c->destroying_) {
            continue;
        }
        std::unique_ptr<Component> cc = c->typeInfo_->Copy(*c);
        if (!cc) {
            Log::Error("Instantiate: component of '{}' cannot be copied", src.name());
            continue;
        }
        Component* added = copy->Attach(std::move(cc), *c->typeInfo_);
        table[c.get()] = added;
    }
    for (Transform* child : src.transform_->children()) {
        // A child flagged DontSave is left out with its whole subtree; the flags of the top object
        // are not checked.
        if (!HasFlag(child->gameObject()->hideFlags(), HideFlags::DontSave)) {
            CopyTree(*child->gameObject(), t, scene, table);
        }
    }
    return copy;
}

GameObject* World::CopyForInstantiate(const GameObject& original, Transform* parent,
                                      bool worldPositionStays, int scene) {
    RemapTable table;
    if (scene == -2) {
        scene = parent ? parent->gameObject()->scene_ : ActiveSceneHandle();
    }
    // Copies of prefabs, or copies placed under an asset parent, go to the active scene instead of
    // the asset scene.
    if (scene == GameObject::kAssetScene) {
        scene = ActiveSceneHandle();
    }
    GameObject* copy = CopyTree(original, nullptr, scene, table);
    // A second pass over the complete table. Remapping during the copy would miss references to
    // objects not yet copied.
    for (auto& [from, to] : table) {
        if (auto* c = dynamic_cast<Component*>(to)) {
            c->typeInfo_->Remap(*c, table);
        }
    }
    copy->name(original.name() + "(Clone)");
    // Listed as a root while it has no parent, before SetParent can change that.
    roots_.push_back(copy);
    if (parent) {
        Vector3 p = copy->transform_->localPosition_;
        Quaternion r = copy->transform_->localRotation_;
        copy->transform_->SetParent(parent, false);
        if (worldPositionStays) {
            // The original's local pose is reused as a world pose. A local position of (1,0,0)
            // under an unrotated, unscaled parent at (5,0,0) ends at world (1,0,0); without the
            // flag it ends at (6,0,0).
            copy->transform_->position(p);
            copy->transform_->rotation(r);
        }
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    GameObject* copy = CopyForInstantiate(original, parent, worldPositionStays);
    // Activation comes last, so hooks it triggers find the copy complete, remapped and under its
    // parent.
    copy->UpdateActiveInHierarchy();
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    // Placed before activation so that Awake and OnEnable see the final pose.
    GameObject* copy = CopyForInstantiate(original, parent, false);
    copy->transform_->SetPositionAndRotation(position, rotation);
    copy->UpdateActiveInHierarchy();
    return copy;
}

}  // namespace engine

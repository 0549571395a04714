// ModelGraft: dresses a prefab with a glTF model when the prefab's copy wakes. A prefab cannot
// hold a model, so the prefab names the nodes its components wire (body, needles, steering
// wheel) and this component lays the model over them: a model node whose name matches a child
// of the prefab node in the same place lends that child its pose and meshes; every other model
// node that draws is copied in whole. Model materials can be swapped by name for the prefab's own
// (the paint the garage recolours), and prefab nodes can be placed at model nodes elsewhere in the
// tree (a camera rig at the driver's eye). Put it first on the root, so that the components
// after it wake with the model in place.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// Use `material` wherever the model uses the material called `name`.
struct MaterialSwap {
    std::string name;
    engine::Ref<engine::Material> material;
};

/// Put the prefab's node at `node` where the model's node at `at` is (paths from the roots).
struct NodePlacement {
    std::string node;
    std::string at;
};

class ModelGraft : public engine::Behaviour {
public:
    /// Resource path of the model (scene).
    std::string model;
    /// Path inside the model of the node that stands for the prefab's root; empty: its root.
    std::string modelRoot;
    std::vector<MaterialSwap> materials;
    std::vector<NodePlacement> placements;

    void Awake() override;

    /// Whether the model was laid over the prefab.
    bool grafted() const { return grafted_; }

private:
    void Merge(const engine::Transform& from, engine::Transform& onto);
    void Dress(const engine::GameObject& from, engine::GameObject& onto);
    void SwapMaterials(engine::GameObject& root);
    void Place(const engine::Transform& modelRootNode);
    engine::Material* Swapped(engine::Material* m) const;

    bool grafted_ = false;
};

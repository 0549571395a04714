// MeshCombiner: when its object wakes, draws the static meshes below it as one mesh per layer
// with one sub-mesh per material, so a model of many parts costs one draw per material instead of
// one per part and material. The merged parts keep their objects; only their renderers are
// switched off.
//
// Left alone (with everything below them): objects that start inactive (something switches them
// on later), renderers that start switched off, objects named in `exclude`, and objects that carry
// any component besides a Transform, a MeshFilter and a MeshRenderer (something may move or
// change them). The merged mesh is made once per set of parts: instances of the same model share
// it, so they still draw together.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class MeshCombiner final : public Behaviour {
public:
    void Awake() override;

    /// Names of objects below this one that are never merged.
    std::vector<std::string> exclude;

    /// The objects made to draw the merged meshes (one per layer); empty before waking or when
    /// nothing was merged.
    int combinedCount() const { return combined_; }
    bool combined() const { return done_; }

    /// Name of the objects that draw the merged meshes.
    static constexpr const char* kCombinedName = "Combined mesh";

private:
    friend void RegisterRenderTypes();
    bool done_ = false;
    int combined_ = 0;
};

}  // namespace engine

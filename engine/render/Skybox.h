// Skybox: a camera's own sky material, used instead of the scene's when the camera clears to
// the skybox.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Skybox final : public Behaviour {
public:
    Material* material() const { return material_.get(); }
    void material(Material* m) { material_ = m; }

private:
    friend void RegisterRenderTypes();
    Ref<Material> material_;
};

}  // namespace engine

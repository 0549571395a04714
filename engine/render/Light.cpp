/*
 * Keeps the light in the current RenderRegistry from OnEnable until OnDisable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::OnEnable() {
    RenderRegistry::Current().Add(this);
}

void Light::OnDisable() {
    RenderRegistry::Current().Remove(this);
}

}  // namespace engine

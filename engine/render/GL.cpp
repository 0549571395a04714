/*
 * Keeps the culling switch in the current world's registry, where DrawItems reads it.
 */
#include "engine/render/GL.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

bool GL::invertCulling() {
    return RenderRegistry::Current().invertCulling;
}

void GL::invertCulling(bool on) {
    RenderRegistry::Current().invertCulling = on;
}

}  // namespace engine

// RenderTypes: registers the render components and their scene fields with the engine, and
// the asset loaders (textures, sprites, shaders, materials, glTF models). Call once at start.
#pragma once

namespace engine {

void RegisterRenderTypes();

}  // namespace engine

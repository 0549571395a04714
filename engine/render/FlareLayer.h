// FlareLayer: marks a camera that draws lens flares. Cameras made for reflections carry one so
// they see what the viewing camera sees; the renderer has no lens flares to draw yet.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class FlareLayer final : public Behaviour {};

}  // namespace engine

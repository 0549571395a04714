// RegisterInputTypes: the input layer's names for scene files (key codes and touch phases, so
// components can carry them as scene-set fields). Call once at start-up.
#pragma once

namespace engine {

void RegisterInputTypes();

}  // namespace engine

// RegisterUiTypes: the UI layer's component types, their scene-set fields and enums, and the
// font loader (.ttf under assets/Resources), so scene files can build panels of widgets. Call
// once at start-up.
#pragma once

namespace engine {

void RegisterUiTypes();

}  // namespace engine

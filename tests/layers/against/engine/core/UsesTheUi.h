// Fixture of the layer check: the engine core may not use the UI.
#include "engine/ui/Canvas.h"

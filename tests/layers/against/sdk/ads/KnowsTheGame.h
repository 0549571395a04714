// Fixture of the layer check: the SDK may not know the game.
#include "game/core/GameMgr.h"

// Fixture of the layer check: the game reaches legacy only through the bridge.
#include "legacy/QuorAds.h"
#include "legacy/bridge/Ads.h"

// Fixture of the layer check: the bridge may know the SDK.
#include "sdk/ads/AdMgr.h"

// Fixture of the layer check: a test is held to the rules of the folder it tests.
#include "sdk/ads/AdMgr.h"

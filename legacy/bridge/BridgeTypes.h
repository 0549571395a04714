// BridgeTypes: registers the bridge's scene components (Ads). The app calls it once at start-up.
#pragma once

void RegisterBridgeTypes();

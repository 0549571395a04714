// BridgeTypes: registers the bridge's scene component (Ads). The app calls it once at start-up.
#pragma once

void RegisterBridgeTypes();

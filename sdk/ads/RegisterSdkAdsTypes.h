// RegisterSdkAdsTypes: makes the ad subsystem's scene components known to scene files.
#pragma once

namespace BriskSDK {

/// Call once at start-up (the app and tests do).
void RegisterSdkAdsTypes();

}  // namespace BriskSDK

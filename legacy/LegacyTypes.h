// LegacyTypes: registers the scene components of the legacy promotion set-up (display,
// configuration check, scene keeper, chase camera). The app calls it once at start-up.
#pragma once

void RegisterLegacyTypes();

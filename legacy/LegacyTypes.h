// LegacyTypes: sets up the legacy layer once at start-up: registers its scene components and
// installs the game's reward receiver with the bootstrap. The app and the tests call it once.
#pragma once

void RegisterLegacyTypes();

// DrivingTypes: registers the components of the player's car and its controls with their
// scene-set fields. Called by RegisterGameTypes().
#pragma once

void RegisterDrivingTypes();

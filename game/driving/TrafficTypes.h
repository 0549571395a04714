// TrafficTypes: registers the endless road's component types (traffic, spawners, road, triggers,
// the driving scene's bootstrap and the autopilot) with their scene fields.
#pragma once

void RegisterTrafficTypes();

// Registers the level mode's component types and scene-set fields, and those of the level
// car and its dressing (parking car, skid marks, trailer set).
#pragma once

void RegisterLevelTypes();

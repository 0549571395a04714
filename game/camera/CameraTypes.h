// CameraTypes: registers the camera, mirror and graphics-settings components and their
// scene-set fields (called from RegisterGameTypes).
#pragma once

void RegisterCameraTypes();

/*
 * Steps the selection through the CameraType numbers, (4 + 1) % 5 giving 0, and clears the shared
 * reference only while it still names this object.
 */
#include "game/camera/CameraManager.h"

void CameraManager::Start() {
    cameraManager = this;
}

void CameraManager::OnDestroy() {
    if (cameraManager.get() == this) {
        cameraManager = nullptr;
    }
}

void CameraManager::NextCam() {
    if (!canChangeCamera) {
        return;
    }
    const int next = (static_cast<int>(CameraID) + 1) % (static_cast<int>(CameraType::Forward) + 1);
    CameraID = static_cast<CameraType>(next);
}

void CameraManager::ActivateCam(CameraType /*camType*/) {}

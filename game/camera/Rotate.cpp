/*
 * Adds to a stored yaw in proportion to frame time, so the turning speed does not depend on the
 * frame rate.
 */
#include "game/camera/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Start() {
    angle = transform()->eulerAngles();
}

void Rotate::Update() {
    angle.y += 100.0f * engine::Time::deltaTime();
    transform()->eulerAngles(angle);
}

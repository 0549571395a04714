/*
 * Turns by speed times frame time, whatever the frame rate.
 */
#include "game/camera/CarContainerRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CarContainerRotate::Update() {
    transform()->Rotate(engine::Vector3::up(), speed * engine::Time::deltaTime());
}

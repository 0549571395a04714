/*
 * Places the holder in LateUpdate: with a car it copies x, keeps its own height and subtracts
 * distance along world z, whatever the car's heading.
 */
#include "game/camera/CameraContiner.h"

#include "engine/core/Time.h"

void CameraContiner::Awake() {
    Instance = this;
}

void CameraContiner::LateUpdate() {
    engine::Transform* self = transform();
    if (engine::Transform* followed = car.get()) {
        const engine::Vector3 c = followed->position();
        self->position({c.x, self->position().y, c.z - distance});
        return;
    }
    self->position(self->position() + self->forward() * (10.0f * engine::Time::deltaTime()));
}

/*
 * Moves a holder to its anchor in one of two modes, snap or glide; Move swaps the modes and
 * LateUpdate swaps them back.
 */
#include "game/camera/CamFollow.h"

#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"

void CamFollow::Awake() {
    instance = this;
}

void CamFollow::Move() {
    f = false;
    move = true;
}

void CamFollow::LateUpdate() {
    engine::Transform* anchor = target.get();
    engine::Transform* self = transform();
    if (anchor && f) {
        self->position(anchor->position());
    }
    if (!move) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    time += dt;
    if (anchor) {
        self->position(engine::Vector3::Lerp(self->position(), anchor->position(), 10.0f * dt));
        self->rotation(engine::Quaternion::Lerp(self->rotation(), anchor->rotation(), 10.0f * dt));
    }
    // At 60 frames a second the sum passes 0.12 on the eighth frame; Move itself does not restart
    // the clock.
    if (time > 0.12f) {
        f = true;
        move = false;
        time = 0.0f;
    }
}

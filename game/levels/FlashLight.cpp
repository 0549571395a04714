/*
 * Compares the distances from the two indicator lights to the target and flashes the nearer one.
 * Update decides the side, StartFlashing switches over, and a named routine does the blinking.
 * Slot 0 of flashLights is left and slot 1 is right.
 */
#include "game/levels/FlashLight.h"

#include "engine/core/Log.h"
#include "engine/core/math/Vector3.h"

void FlashLight::Start() {
    StartCoroutine(TakeLights());
}

engine::Routine FlashLight::TakeLights() {
    co_await engine::WaitForEndOfFrame{};
    if (engine::Light* l = LightAt(0)) {
        tLeft = l->transform();
    }
    if (engine::Light* r = LightAt(1)) {
        tRight = r->transform();
    }
}

engine::Light* FlashLight::LightAt(int i) const {
    // Only the upper bound is tested, so i must not be negative.
    return i < static_cast<int>(flashLights.size()) ? flashLights[i].get() : nullptr;
}

void FlashLight::Update() {
    engine::Transform* target = tTarget.get();
    if (!target || !isActive || !tLeft || !tRight) {
        return;
    }
    distanceLeft = engine::Vector3::Distance(tLeft->position(), target->position());
    distanceRight = engine::Vector3::Distance(tRight->position(), target->position());
    // With the left light 6 away and the right one 5, the right flashes. The flags name the side
    // last started, so a side already flashing isn't restarted each frame.
    if (distanceLeft > distanceRight && fLeft) {
        StartFlashing(true);
    } else if (distanceLeft < distanceRight && fRight) {
        StartFlashing(false);
    } else if (distanceLeft == distanceRight) {
        StopCoroutine(kLeftFlashing);
        StopCoroutine(kRightFlashing);
        engine::Log::Info("Cancel");
    }
}

void FlashLight::StartFlashing(bool right) {
    StopCoroutine(right ? kLeftFlashing : kRightFlashing);
    fRight = right;
    fLeft = !right;
    if (engine::Light* other = LightAt(right ? 0 : 1)) {
        // The stopped routine may have left its light lit, so it is put out here.
        other->intensity(0.0f);
    }
    StartCoroutine(Flashing(right ? 1 : 0), right ? kRightFlashing : kLeftFlashing);
}

engine::Routine FlashLight::Flashing(int on) {
    for (;;) {
        // The light is fetched anew at each step, so one swapped in by TrailerConnection takes
        // over the blinking. A full blink lasts twice flashTime, and the loop ends only when
        // stopped from outside.
        if (engine::Light* l = LightAt(on)) {
            l->intensity(0.0f);
        }
        co_await engine::WaitForSeconds{flashTime};
        if (engine::Light* l = LightAt(on)) {
            l->intensity(1.0f);
        }
        co_await engine::WaitForSeconds{flashTime};
    }
}

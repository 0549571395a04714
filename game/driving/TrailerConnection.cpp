/*
 * Waits for one named collider and then performs the whole hitching in a single call: course,
 * joint, parenting, sound, camera and lights, ending with its own removal. Most steps stand alone
 * and are skipped when their object is absent. The lights are handed over by overwriting slots in
 * the car's own ParkingCar and FlashLight, which go on working as before but now on the trailer's
 * lights.
 */
#include "game/driving/TrailerConnection.h"

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "game/camera/CameraManager.h"
#include "game/driving/ParkingCar.h"
#include "game/driving/Trailer.h"
#include "game/levels/CheckpointManager.h"
#include "game/levels/FlashLight.h"

void TrailerConnection::Start() {
    if (engine::GameObject* car = engine::GameObject::FindWithTag("Player")) {
        player = car->GetComponent<engine::Rigidbody>();
    }
    if (!connectionSound) {
        connectionSound = GetComponent<engine::AudioSource>();
    }
}

void TrailerConnection::OnTriggerEnter(engine::Collider& other) {
    // The match is on the collider object's exact name, not on a tag. The activeSelf test turns
    // away a further contact once the hitch has been switched off.
    if (other.gameObject()->name() != connectionName || !gameObject()->activeSelf()) {
        return;
    }
    if (auto* course = gameObject()->GetComponentInParent<CheckpointManager>()) {
        course->NextCheckpoint();
    }
    engine::GameObject* car = engine::GameObject::FindWithTag("Player");
    if (engine::GameObject* hitch = cJoint.get()) {
        if (auto* joint = hitch->GetComponent<engine::Joint>()) {
            // The joint is tied to the body cached in Start, so the player's car must already
            // exist when this component starts.
            joint->connectedBody(player.get());
        }
        if (car) {
            hitch->transform()->SetParent(car->transform());
        }
        if (auto* trailer = hitch->GetComponent<Trailer>()) {
            // From here on Trailer::Update applies its torque to the grounded wheels.
            trailer->isActive = true;
        }
    }
    if (connectionSound) {
        connectionSound->Play();
    }
    if (CameraManager* cams = engine::FindObjectOfType<CameraManager>()) {
        cams->canChangeCamera = true;
        cams->ActivateCam(CameraType::Left);
    }
    if (car) {
        HandOverLights(*car);
    }
    gameObject()->SetActive(false);  // the hitch is used once
    engine::Object::Destroy(gameObject());
}

void TrailerConnection::HandOverLights(engine::GameObject& car) {
    if (auto* control = car.GetComponent<ParkingCar>()) {
        // Both lists bound the copy, and the car's list never grows: with one trailer light and
        // two car slots, only slot 0 is replaced.
        for (std::size_t i = 0; i < 2 && i < brakeLights.size(); ++i) {
            if (i < control->brakeLights.size()) {
                control->brakeLights[i] = brakeLights[i];
            }
        }
        for (std::size_t i = 0; i < 2 && i < reverseLights.size(); ++i) {
            if (i < control->reverseLights.size()) {
                control->reverseLights[i] = reverseLights[i];
            }
        }
    }
    if (auto* indicators = car.GetComponent<FlashLight>()) {
        for (std::size_t i = 0; i < 2 && i < flashLights.size(); ++i) {
            if (i < indicators->flashLights.size()) {
                indicators->flashLights[i] = flashLights[i];
            }
        }
        // FlashLight takes these transforms only once, shortly after its start, so swapping the
        // lights alone would leave it measuring distances from the car's old ones.
        if (indicators->flashLights.size() >= 2) {
            if (indicators->flashLights[0]) {
                indicators->tLeft = indicators->flashLights[0]->transform();
            }
            if (indicators->flashLights[1]) {
                indicators->tRight = indicators->flashLights[1]->transform();
            }
        }
    }
}

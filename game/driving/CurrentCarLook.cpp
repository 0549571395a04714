/*
 * Dresses this object as the garage's current car: Awake takes that car's name, and Dress loads
 * the prefab of the same name and copies its ModelGraft settings into the one here. A failed
 * lookup leaves the object's own look in place.
 */
#include "game/driving/CurrentCarLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/CarManager.h"
#include "game/driving/ModelGraft.h"

void CurrentCarLook::Awake() {
    const CarManager* cars = CarManager::Instance;
    const Car* current = cars ? cars->currentCar : nullptr;
    if (!current) {
        return;  // no garage behind this run: the prefab's own look
    }
    ModelGraft* graft = GetComponent<ModelGraft>();
    if (!graft) {
        engine::Log::Warning("CurrentCarLook: '{}' has no ModelGraft to dress",
                             gameObject()->name());
        return;
    }
    // The settings must be swapped before the graft is made, so this Awake has to run ahead of
    // ModelGraft's grafting.
    if (graft->grafted()) {
        engine::Log::Warning("CurrentCarLook: '{}' woke after its ModelGraft; it keeps its look",
                             gameObject()->name());
        return;
    }
    Dress(*graft, current->name);
}

bool CurrentCarLook::Dress(ModelGraft& graft, const std::string& carName) {
    const auto* prefab = engine::Resources::Load<engine::GameObject>(carName);
    const ModelGraft* look = prefab ? prefab->GetComponent<ModelGraft>() : nullptr;
    if (!look) {
        engine::Log::Warning(
            "CurrentCarLook: the car '{}' has no model to show; '{}' keeps its own", carName,
            graft.gameObject()->name());
        return false;
    }
    // Reached only once the look is found, so a failed load never leaves a half-copied mix.
    graft.model = look->model;
    graft.modelRoot = look->modelRoot;
    graft.materials = look->materials;
    graft.placements = look->placements;
    return true;
}

// SpawnParent: the group of spawn points that rides 200 m ahead of the player's car (only its z
// follows the car). When it wakes it empties the pools of the previous scene's objects and
// checks which traffic models can be made; spawn points leave out the rest.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

class SpawnParent : public engine::Behaviour {
public:
    /// How far ahead of the player the group rides, m.
    static constexpr float kAhead = 200.0f;
    /// Traffic model numbers the pools may hold: "CarAI0" … "CarAI19".
    static constexpr int kModels = 20;

    /// The player's car (set by GamePlay).
    engine::Ref<engine::GameObject> play;
    /// The spawn points (scene).
    std::vector<engine::Ref<engine::GameObject>> spawnCars;
    /// The group's position.
    engine::Vector3 temp;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// Switches every spawn point on.
    void SpawnCar();
    /// False for a model whose pool has no car to copy (logged once when the group woke).
    bool CanSpawn(int model) const;

private:
    std::vector<bool> unusable_;
};

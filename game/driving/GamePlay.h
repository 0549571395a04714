// GamePlay: the driving scene's bootstrap. When it starts it puts the current car on the road at
// its own place, hands it to the game manager and the spawner group, and quiets the garage's
// music; every frame it runs the game manager's bookkeeping and keeps the run's figures.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/driving/RunRecord.h"

namespace engine {
class Sprite;
}

class SpawnParent;

class GamePlay : public engine::Behaviour {
public:
    /// The live instance of the driving scene.
    static engine::Ref<GamePlay> Instance;

    /// The spawner group that rides ahead of the car (scene).
    engine::Ref<SpawnParent> spawnParent;
    /// Car pictures by car id (scene).
    std::vector<engine::Ref<engine::Sprite>> sprites;

    /// The player's car, once spawned.
    engine::Ref<engine::GameObject> car;
    /// The figures of the run, for the run report.
    RunRecord run;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::GameObject* SpawnPlayer();
    void CheckScene() const;
};

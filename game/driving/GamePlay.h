// GamePlay: the driving scene's bootstrap. When it starts it puts the current car on the road at
// its own place, hands it to the game manager and the spawner group, and quiets the garage's
// music; every frame it runs the game manager's bookkeeping and keeps the run's figures. In level
// mode it plays the chosen level instead: the endless road's traffic and scoring stay off, the
// level loader shows the layout and the parking car starts at the layout's "CarStart".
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
    /// The level loader's object, inactive in the scene until a level is played (scene).
    engine::Ref<engine::GameObject> levelLoader;
    /// What only the endless road uses (traffic, its spawners, the scoring trigger), switched
    /// off in level mode (scene).
    std::vector<engine::Ref<engine::GameObject>> endlessOnly;
    /// The level mode's car (scene: a prefab).
    engine::Ref<engine::GameObject> parkingCar;

    /// The player's car, once spawned.
    engine::Ref<engine::GameObject> car;
    /// The figures of the run, for the run report.
    RunRecord run;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Whether this scene plays a level rather than the endless road.
    bool LevelMode() const { return levelMode_; }

private:
    void StartLevel();
    engine::GameObject* SpawnParkingCar(engine::GameObject& layout);
    static void ListSounds(engine::GameObject& parkingCar);
    engine::GameObject* SpawnPlayer();
    void CheckScene() const;

    bool levelMode_ = false;
};

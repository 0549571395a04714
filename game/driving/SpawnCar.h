// SpawnCar: one spawn point of the group ahead of the player. Every so often it takes a random
// traffic model from its pool and places it here, as long as fewer than ten traffic cars are on
// the road and no traffic car is still inside the point's trigger.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"

class SpawnCar : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// Spawning stops while this many traffic cars are on the road.
    static constexpr size_t kTrafficCap = 10;

    /// Seconds since the last spawn attempt.
    float timer = 0.0f;
    /// Seconds to wait before the next attempt.
    float restime = 0.0f;
    /// No traffic car is inside this point's trigger.
    bool can = true;
    /// Model numbers that may be spawned here (scene): 0-15, 17, 18, 19.
    std::vector<int> strs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19};
    /// Traffic cars inside this point's trigger.
    std::vector<engine::Ref<engine::GameObject>> aiList;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Spawn();
    /// Lets go of cars put away while inside (no exit comes for them).
    void ForgetGoneCars();
    void Free();

    /// The pool names of the models this point may spawn, without the unusable ones.
    std::vector<std::string> pools_;
};

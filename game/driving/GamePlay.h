// GamePlay: the driving scene's bootstrap. So far it holds only the car pictures the over screen
// shows; spawning the car and driving the run follow with the traffic and road.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}

class GamePlay : public engine::Behaviour {
public:
    /// The live instance of the driving scene.
    static engine::Ref<GamePlay> Instance;

    /// Car pictures by car id (scene).
    std::vector<engine::Ref<engine::Sprite>> sprites;

    void Awake() override;
};

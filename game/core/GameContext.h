// GameContext: the bootstrap component of each scene. When it wakes it keeps the screen awake,
// records the package identifier, installs the reward receiver and creates the process-wide
// services that do not exist yet. A second live context in a scene destroys its own object.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameInterface;

class GameContext : public engine::Behaviour {
public:
    /// The live context; reads null once its scene is gone.
    static engine::Ref<GameContext> gameContext;

    /// Makes the game's reward receiver. The receiver (GameInterfaceImp) lives in the legacy
    /// layer below the core, so that layer installs this at start-up (RegisterLegacyTypes).
    using RewardReceiverFactory = std::function<std::unique_ptr<GameInterface>()>;
    static void SetRewardReceiverFactory(RewardReceiverFactory factory);

    void Awake() override;
};

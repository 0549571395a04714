// AdClientPump: the engine system that publishes the world's real-time clock to the ad client
// at the start of every frame, so the client's due events fire before the frame's updates.
#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "services/adnet/AdClient.h"

namespace engine {
class World;
}

namespace adnet {

class AdClientPump final : public engine::EngineSystem {
public:
    /// Registers itself with `world` (and as its service); unregisters when destroyed.
    AdClientPump(engine::World& world, std::shared_ptr<AdClient> client);
    ~AdClientPump() override;
    AdClientPump(const AdClientPump&) = delete;
    AdClientPump& operator=(const AdClientPump&) = delete;

    void BeginFrame() override;

    AdClient& client() { return *client_; }

private:
    engine::World& world_;
    std::shared_ptr<AdClient> client_;
};

}  // namespace adnet

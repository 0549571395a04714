#include "services/adnet/AdClientPump.h"

#include "engine/core/World.h"

namespace adnet {

AdClientPump::AdClientPump(engine::World& world, std::shared_ptr<AdClient> client)
    : world_(world), client_(std::move(client)) {
    world_.AddSystem(this);
    world_.SetService<AdClientPump>(this);
}

AdClientPump::~AdClientPump() {
    world_.RemoveSystem(this);
    if (world_.GetService<AdClientPump>() == this) {
        world_.SetService<AdClientPump>(nullptr);
    }
}

void AdClientPump::BeginFrame() {
    client_->Tick(world_.time().realtime);
}

}  // namespace adnet

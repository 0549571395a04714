/*
 * Gives each world one render registry, found through the world's service slot; the first request
 * makes it and passes ownership to the world's resources, and later ones return early.
 */
#include "engine/render/RenderRegistry.h"

#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {

RenderRegistry& RenderRegistry::Of(World& world) {
    if (auto* r = world.GetService<RenderRegistry>()) {
        return *r;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<RenderRegistry> owned(new RenderRegistry());
    RenderRegistry* raw = owned.get();
    raw->name("Render registry");
    world.resources().Add(typeid(RenderRegistry), "__render_registry", std::move(owned));
    world.SetService<RenderRegistry>(raw);
    return *raw;
}

RenderRegistry& RenderRegistry::Current() {
    return Of(World::Current());
}

RenderSettingsData& RenderSettings::Current() {
    return RenderRegistry::Current().settings;
}

}  // namespace engine

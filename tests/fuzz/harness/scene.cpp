// Scene files, with every engine component type registered, as SceneLoader reads them.
#include <nlohmann/json.hpp>

#include "engine/audio/AudioTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/fuzz/FuzzSupport.h"

// Registers the component types once at start-up, so that each input pays just for its own world
// and scene.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    return 0;
}

// Text that is not JSON leaves before the cost of a world. Anything else is built straight from
// memory into the active scene, with an empty assets folder behind it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const nlohmann::json doc = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (doc.is_discarded()) {
        return 0;
    }
    engine::WorldOptions options;
    options.assetsDir = fuzz::FreshDir().string();
    engine::World world(options);
    engine::SceneLoader::BuildScene(world, doc, "fuzz.json", world.ActiveSceneHandle());
    // One frame runs the components just built, so faults that show up after loading are reached
    // too.
    world.Frame();
    return 0;
}

// Prefab files, with every engine component type registered, as SceneLoader reads them.
#include "engine/audio/AudioTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/fuzz/FuzzSupport.h"

// Registration runs once, before the first input, because the component types are shared by the
// worlds that each input builds afresh.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    return 0;
}

// The loader takes a path, so the input goes through a scratch file. A null root means nothing was
// loaded and ends the run; otherwise the prefab is also instantiated, to exercise copying what was
// read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto dir = fuzz::FreshDir();
    const auto file = dir / "fuzz.prefab";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::WorldOptions options;
    options.assetsDir = dir.string();
    engine::World world(options);
    if (engine::GameObject* root = engine::SceneLoader::LoadPrefab(world, file.string(), "fuzz")) {
        world.Instantiate(*root);
    }
    return 0;
}

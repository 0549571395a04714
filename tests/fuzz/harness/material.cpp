// Material files (.mat.json), as the resource readers hand them to LoadMaterialFile.
#include "engine/render/Material.h"
#include "engine/core/World.h"
#include "engine/render/MaterialFile.h"
#include "tests/fuzz/FuzzSupport.h"

// Writes the input to an emptied scratch folder, which is also the world's assets folder, and
// loads it by path. The material is declared after the world, so it is destroyed first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto dir = fuzz::FreshDir();
    const auto file = dir / "fuzz.mat.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::WorldOptions options;
    options.assetsDir = dir.string();
    engine::World world(options);
    auto material = engine::LoadMaterialFile(world, file.string(), "fuzz");
    return 0;
}

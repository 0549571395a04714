// glTF and GLB model files, as a hand-replaced model reaches Model::Load.
#include "engine/core/World.h"
#include "engine/render/Model.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    // An empty folder: files the model refers to are simply missing.
    const std::string path = (fuzz::FreshDir() / "model.gltf").string();
    engine::WorldOptions options;
    options.assetsDir = fuzz::FreshDir().string();
    engine::World world(options);
    auto model = engine::Model::Parse(world, fuzz::Text(data, size), path, "fuzz");
    return 0;
}

// carshots: draws the picture of each player's car that the result screens show, with the game's
// own renderer on an offscreen GL surface. Usage:
//   carshots <assets dir> <output dir> <car prefab>...
// writes <output dir>/<car prefab>.png for each car (e.g. CarOK0 -> CarOK0.png), 512 x 288 with
// a transparent background. The same machine always writes the same pixels.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tools/carshots/CarLook.h"
#include "tools/carshots/CarStage.h"

namespace {

bool WritePicture(const carshots::Picture& picture, const std::filesystem::path& file,
                  std::string& error) {
    engine::Texture2D texture(picture.width, picture.height);
    texture.SetPixels32(picture.pixels);
    texture.Apply();
    if (auto failed = engine::files::WriteAtomically(file, texture.EncodeToPNG())) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

/// One car in a fresh world: nothing from the car before it is left on the stage.
bool ShootOne(const std::filesystem::path& assets, const std::filesystem::path& out,
              const std::string& prefab, std::string& error) {
    auto look = carshots::ReadCarLook(assets / "Resources" / (prefab + ".prefab"), error);
    if (!look) {
        return false;
    }
    carshots::ShotOptions options;
    engine::WorldOptions wo;
    wo.assetsDir = assets.string();
    engine::World world(wo);
    auto renderer = engine::InstallRenderer(world, {nullptr, options.width * options.supersample,
                                                    options.height * options.supersample});
    if (!renderer) {
        error = "no renderer";
        return false;
    }
    carshots::Picture picture;
    bool ok = carshots::ShootCar(world, *renderer, *look, options, picture, error) &&
              WritePicture(picture, out / (prefab + ".png"), error);
    renderer.reset();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: carshots <assets dir> <output dir> <car prefab>...\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    const std::filesystem::path out = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    engine::RegisterRenderTypes();
    engine::WindowOptions wo;
    wo.offscreen = true;
    wo.width = 64;
    wo.height = 64;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(wo, error);
    if (!window) {
        std::fprintf(stderr, "carshots: no OpenGL context: %s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        if (!ShootOne(assets, out, argv[i], error)) {
            std::fprintf(stderr, "carshots: %s: %s\n", argv[i], error.c_str());
            ++failures;
            continue;
        }
        std::printf("carshots: %s\n", (out / (std::string(argv[i]) + ".png")).c_str());
    }
    return failures == 0 ? 0 : 1;
}

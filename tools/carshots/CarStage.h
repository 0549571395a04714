// CarStage: the studio one car picture is taken in: the car, a soft shadow on the ground under
// it, a key light and a fill light, and a camera that frames a three-quarter front view so that
// the car fills the picture. The stage draws the view twice (over black and over white) and
// returns the picture with its background cut away (see Matte).
#pragma once

#include <string>

#include "tools/carshots/CarLook.h"
#include "tools/carshots/Matte.h"

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace carshots {

struct ShotOptions {
    int width = 512;  ///< picture size in pixels
    int height = 288;
    int supersample = 4;         ///< the view is drawn this many times larger, then shrunk
    float yawDegrees = 38.0f;    ///< camera round from dead ahead of the car
    float pitchDegrees = 13.0f;  ///< camera above the car's middle
    float fieldOfView = 24.0f;   ///< vertical, degrees
    float fill = 0.9f;           ///< share of the picture's width or height the car spans
};

/// Takes the picture of `look` in `world`, which `renderer` draws at the options' size times
/// their supersampling. False (with `error` set) when the car cannot be placed or drawn.
bool ShootCar(engine::World& world, engine::Renderer& renderer, const CarLook& look,
              const ShotOptions& options, Picture& picture, std::string& error);

}  // namespace carshots

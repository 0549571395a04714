// LaunchFrame: the first picture a windowed start shows, as soon as the GL context exists and
// before the start scene loads: a background colour and one picture (the game's logo, as the
// loading overlay shows them), drawn with the overlay's sprite shader into the window and
// swapped. The picture is read when the frame is made and decoded on a thread of its own while
// the window and its context are being made.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class Texture2D;
class Window;
class World;

struct LaunchLook {
    Color background = Color::black();
    /// A PNG or JPEG file; empty, missing or undecodable: the colour alone.
    std::string picturePath;
    /// The picture's size and its centre's offset from the screen's centre (up is +y), at
    /// `referenceResolution`; the frame scales both as a canvas that expands to fit does.
    Vector2 pictureSize{0, 0};
    Vector2 pictureOffset{0, 0};
    Vector2 referenceResolution{1280, 720};
};

class LaunchFrame {
public:
    /// Reads the picture's file and starts decoding it; needs no GL context.
    explicit LaunchFrame(LaunchLook look);
    /// Frees the picture's GPU texture, when made, while a context is still current.
    ~LaunchFrame();
    LaunchFrame(const LaunchFrame&) = delete;
    LaunchFrame& operator=(const LaunchFrame&) = delete;

    /// Where the picture goes on a screen of `width` x `height` pixels (origin bottom-left).
    static Rect PictureRect(const LaunchLook& look, int width, int height);

    /// Draws the frame into `window` (whose context is current) and swaps it. The world
    /// lends its built-in sprite shader and white texture. False when there is no context.
    bool Show(Window& window, World& world);
    /// The same drawing into the bound framebuffer of `width` x `height` pixels, no swap.
    void Draw(World& world, int width, int height);
    /// Whether a picture was read and shown (false: the colour alone).
    bool pictureShown() const { return pictureShown_; }

private:
    LaunchLook look_;
    std::unique_ptr<Texture2D> picture_;
    bool pictureShown_ = false;
};

}  // namespace engine

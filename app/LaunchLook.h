// The game's launch frame: the loading overlay's look (its background colour over black and the
// title logo where the overlay places it), shown before the start scene loads.
#pragma once

#include <string>

#include "engine/render/LaunchFrame.h"

namespace app {

/// `resourcesDir` is the assets' Resources folder; `width` x `height` the window asked for.
inline engine::LaunchLook GameLaunchLook(const std::string& resourcesDir, int width, int height) {
    engine::LaunchLook look;
    // UI/Screens/LoadingView's overlay: (0.05, 0.06, 0.09) at 97 % over the black clear.
    look.background = {0.0485f, 0.0582f, 0.0873f, 1.0f};
    // The logo drawn 640 x 160 at 1280 x 720: its 800 x 200 picture up to that size (a quarter
    // of the pixels to decode and upload), the doubled one for bigger windows.
    const bool big = width > 1280 && height > 720;
    look.picturePath =
        resourcesDir + (big ? "/UI/Common/Logo_Title@2x.png" : "/UI/Common/Logo_Title.png");
    look.pictureSize = {640, 160};
    look.pictureOffset = {0, 70};
    look.referenceResolution = {1280, 720};
    return look;
}

}  // namespace app

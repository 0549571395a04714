// The game's launch frame: the loading overlay's look (its background colour over black and the
// title logo where the overlay places it), shown before the start scene loads.
#pragma once

#include <string>

#include "engine/render/LaunchFrame.h"

namespace app {

/// `resourcesDir` is the assets' Resources folder.
inline engine::LaunchLook GameLaunchLook(const std::string& resourcesDir) {
    engine::LaunchLook look;
    // UI/Screens/LoadingView's overlay: (0.05, 0.06, 0.09) at 97 % over the black clear.
    look.background = {0.0485f, 0.0582f, 0.0873f, 1.0f};
    look.picturePath = resourcesDir + "/UI/Common/Logo_Title@2x.png";
    look.pictureSize = {640, 160};
    look.pictureOffset = {0, 70};
    look.referenceResolution = {1280, 720};
    return look;
}

}  // namespace app

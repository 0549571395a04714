// ShownPictures: the pictures of a freshly loaded scene's active UI images, decoded side by
// side on threads of their own and sent to the GPU before its first frame (while the frame
// before the load still shows), instead of one after another inside that frame.
#pragma once

namespace app {

/// Needs the world current and its GL context; returns the textures made ready.
int PrepareShownPictures();

}  // namespace app

// Touch: one finger on the screen (or the desktop's mouse standing in for touch 0), as game code
// and the UI's event system read it each frame. Positions are screen pixels, origin bottom-left.
#pragma once

#include "engine/core/math/Vector2.h"

namespace engine {

enum class TouchPhase : unsigned char {
    Began,       ///< the finger touched the screen this frame
    Moved,       ///< it moved since the last frame
    Stationary,  ///< it is down and did not move
    Ended,       ///< it was lifted this frame
    Canceled,    ///< the system took it away (focus lost, too many touches)
};

struct Touch {
    int fingerId = 0;
    Vector2 position;        ///< now
    Vector2 rawPosition;     ///< where it began
    Vector2 deltaPosition;   ///< since the last frame
    float deltaTime = 0.0f;  ///< length of the frame that reported this state
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine

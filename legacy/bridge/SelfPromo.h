// SelfPromo: the game's door to the self-promotion panels of the SDK: a pulsing icon of another
// game of the maker, a medium-rectangle banner, the more-games panel (with or without the button
// that quits the game) and the privacy information. The game's screens ask for these by the
// corner or size they want; the SDK's own types stay behind this door.
#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class Transform;
}

class SelfPromo {
public:
    /// Where an icon is anchored on its parent.
    enum class Corner { TopCenter, BottomLeft };

    /// A pulsing icon under `parent` at `position` from `corner`, drawing a new game every
    /// `refreshTime` seconds; nothing when ads are removed.
    static void ShowIcon(Corner corner, engine::Vector2 position, engine::Transform* parent,
                         engine::Vector3 scale, float refreshTime);
    /// A medium-rectangle banner in the middle of `parent`; nothing when ads are removed.
    static void ShowCenterBanner(engine::Transform* parent, engine::Vector3 scale,
                                 float refreshTime);
    /// The more-games panel; `showExitButton` adds the button through which the player quits.
    static void ShowMoreGames(bool showExitButton, float refreshTime);
    /// The privacy information: the consent dialog in the EEA, the privacy page elsewhere.
    static void ShowPrivacy();
};

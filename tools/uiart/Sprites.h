// Sprites: what the generator writes — one entry per picture, with its resource path, its base
// size, the scales it is rendered at, its 9-slice border and what it is for — and the lists of
// the four groups (driving HUD, common menus, dialogs, self-promotion).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/uiart/Art.h"

namespace uiart {

/// Base pixels kept unstretched at each edge when a sprite is drawn 9-sliced; all 0 for none.
struct Border {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left || bottom || right || top; }
};

struct SpriteRecipe {
    std::string path;  ///< under assets/Resources, no extension, e.g. "UI/Hud/Pedal_Gas"
    int width = 0;     ///< base pixels
    int height = 0;
    std::vector<int> scales{1, 2};  ///< 1 writes path.png, 2 writes path@2x.png
    Border border;
    std::string use;                 ///< one line for the manifest and the README
    std::function<void(Art&)> draw;  ///< draws in base pixels; scaling is done by Art
};

std::vector<SpriteRecipe> HudSprites();
std::vector<SpriteRecipe> CommonSprites();
/// Buttons, panels, toggles, sliders, bars, swatches and level tiles (part of the common group).
std::vector<SpriteRecipe> WidgetSprites();
std::vector<SpriteRecipe> DialogSprites();
std::vector<SpriteRecipe> SelfAdSprites();

/// Appends the second list to the first.
inline void Append(std::vector<SpriteRecipe>& to, std::vector<SpriteRecipe> from) {
    for (SpriteRecipe& s : from) {
        to.push_back(std::move(s));
    }
}

}  // namespace uiart

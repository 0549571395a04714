// UILevel: one tile of the level-select screen: the level's number and name, up to as many stars
// as it has star images, a lock over a level not yet reached, and a click that reports the level
// number to whoever set OnClickLevel.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct Level;

class UILevel : public engine::Behaviour {
public:
    /// The tile's face, which takes the click (scene).
    engine::Ref<engine::Button> btnBg;
    /// The lock over a level not yet reached (scene).
    engine::Ref<engine::Image> imgLock;
    /// The star pictures, first to last (scene).
    std::vector<engine::Ref<engine::Image>> imgStars;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtName;
    /// Told the tile's level number on a click; unset, a click does nothing.
    std::function<void(int)> OnClickLevel;

    void Awake() override;
    /// Shows `lev` on the tile.
    void UpdateInfo(const Level& lev);

private:
    int index_ = 0;
};

// LevelView: the level-select screen's view: the levels of one page as tiles (copies of the
// resource "Level") under LevelParent, whose layout places them, the wallet, paging, play, rate,
// share and back. A tile's click sends Level with the tile's number.
#pragma once

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Level.h"
#include "game/ui/UILevel.h"
#include "game/ui/ViewMono.h"

class LevelViewPresenter;

enum class LevelViewEvent { Back = 0, Play = 1, Rate = 2, Pre = 3, Next = 4, Level = 5, Share = 6 };

template <>
struct ScreenEnumNames<LevelViewEvent> {
    static constexpr std::array<std::string_view, 7> kNames = {"Back", "Play",  "Rate", "Pre",
                                                               "Next", "Level", "Share"};
};

class LevelView : public ViewMono<LevelViewPresenter> {
public:
    static constexpr std::string_view kTileResource = "Level";

    /// The tiles by position on the page, counted from 0.
    std::map<int, engine::Ref<UILevel>> AllUILevel;
    /// Holds the tiles (scene); its layout places them.
    engine::Ref<engine::Transform> LevelParent;

    bool HandButton(engine::GameObject* btn) override;
    /// The framework's hide, then the tiles go.
    void HidePanel() override;

    /// One tile per level of `list`, in order.
    void InitLevel(const std::vector<Level>& list);
    /// Destroys every tile.
    void ClearLevel();
    void UpdatePlayerCoin(int coin);

private:
    void OnLevel(int level);
};

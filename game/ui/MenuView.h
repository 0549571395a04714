// MenuView: the first screen of the game: play, more games of the maker, exit, and a link to one
// other game ("btnLeft", whose store package is a scene value). The first time its panel
// initialises it takes a self-promotion banner in its middle.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/ui/ViewMono.h"

class MenuViewPresenter;

enum class MenuViewEvent { MoreGame = 0, Play = 1, Exit = 2, Game = 3 };

template <>
struct ScreenEnumNames<MenuViewEvent> {
    static constexpr std::array<std::string_view, 4> kNames = {"MoreGame", "Play", "Exit", "Game"};
};

class MenuView : public ViewMono<MenuViewPresenter> {
public:
    /// Store package of the game behind "btnLeft" (scene).
    std::string otherGamePackage;
    /// The self-promotion banner has been placed on this screen.
    bool bShowedSelfAdIcon = false;

    /// Time runs; the first time, the banner.
    void InitPanel() override;
    bool HandButton(engine::GameObject* btn) override;
};

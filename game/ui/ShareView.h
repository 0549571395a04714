// ShareView: the quit dialog, which doubles as a more-games dialog: two other games of the maker
// ("btnLeft", "btnRight"), close, and yes/no for quitting. The two store package identifiers
// are scene values.
#pragma once

#include <array>
#include <string>

#include "game/ui/ViewMono.h"

class ShareViewPresenter;

enum class ShareViewEvent { Left = 0, Right = 1, Close = 2, Yes = 3, No = 4 };

template <>
struct ScreenEnumNames<ShareViewEvent> {
    static constexpr std::array<std::string_view, 5> kNames = {"Left", "Right", "Close", "Yes",
                                                               "No"};
};

class ShareView : public ViewMono<ShareViewPresenter> {
public:
    /// Store package of the game behind "btnLeft" (scene).
    std::string leftPackage;
    /// Store package of the game behind "btnRight" (scene).
    std::string rightPackage;

    bool HandButton(engine::GameObject* btn) override;
};

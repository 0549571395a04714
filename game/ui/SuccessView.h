// SuccessView: the success screen of level mode, with the level's time and best time, restart,
// menu and next level.
#pragma once

#include <array>

#include "game/ui/ViewMono.h"

class SuccessViewPresenter;

enum class SuccessViewEvent { Restart = 0, Menu = 1, Next = 2 };

template <>
struct ScreenEnumNames<SuccessViewEvent> {
    static constexpr std::array<std::string_view, 3> kNames = {"Restart", "Menu", "Next"};
};

class SuccessView : public ViewMono<SuccessViewPresenter> {
public:
    bool HandButton(engine::GameObject* btn) override;
};

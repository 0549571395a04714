// FailView: the fail screen of level mode, with restart and menu.
#pragma once

#include <array>

#include "game/ui/ViewMono.h"

class FailViewPresenter;

enum class FailViewEvent { Restart = 0, Menu = 1 };

template <>
struct ScreenEnumNames<FailViewEvent> {
    static constexpr std::array<std::string_view, 2> kNames = {"Restart", "Menu"};
};

class FailView : public ViewMono<FailViewPresenter> {
public:
    bool HandButton(engine::GameObject* btn) override;
};

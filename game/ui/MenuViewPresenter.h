// MenuViewPresenter: the menu's presenter, reached through Instance. The menu shows itself when
// the garage scene starts, so every load of that scene opens on it; Play leads to the garage.
#pragma once

#include <string_view>

#include "game/ui/MenuView.h"
#include "game/ui/ViewPresenterMono.h"

class MenuViewPresenter : public ViewPresenterMono<MenuViewPresenter, MenuView> {
public:
    static constexpr float kPanelRefresh = 10.0f;

    /// The home state, then the menu shows.
    void InitPanel() override;
    void ShowPanel() override;
    void Execute(std::string_view vv, const ViewArg& o) override;
};

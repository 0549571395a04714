// TipViewPresenter: puts a message on the tip screen. A new message replaces the one shown and
// restarts the panel's animation. Reached through Instance (see ShowTip).
#pragma once

#include <string_view>

#include "game/ui/TipView.h"
#include "game/ui/ViewPresenterMono.h"

class TipViewPresenter : public ViewPresenterMono<TipViewPresenter, TipView> {
public:
    void InitPanel() override;
    /// Hides the panel, sets the message and shows the panel again.
    void UpdateTipMessage(std::string_view message);
};

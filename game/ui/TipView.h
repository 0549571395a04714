// TipView: the tip screen, a short message ("txtMessage") that any screen can put up; its panel
// fades itself out (scene content) and hides again through the "HidePanel" message.
#pragma once

#include "game/ui/ViewMono.h"

class TipViewPresenter;

class TipView : public ViewMono<TipViewPresenter> {
public:
    static constexpr std::string_view kMessage = "txtMessage";
};

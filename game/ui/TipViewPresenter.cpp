/*
 * Puts a short message on the tip panel, whether or not one is already showing.
 */
#include "game/ui/TipViewPresenter.h"

void ShowTip(std::string_view message) {
    if (TipViewPresenter* tip = TipViewPresenter::Instance.get()) {
        tip->UpdateTipMessage(message);
    }
}

void TipViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void TipViewPresenter::UpdateTipMessage(std::string_view message) {
    // Hiding first makes ShowPanel a fresh activation even when a tip is still up.
    HidePanel();
    if (TipView* view = GetView()) {
        view->UpdateText(TipView::kMessage, message);
    }
    ShowPanel();
}

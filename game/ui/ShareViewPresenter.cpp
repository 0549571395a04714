/*
 * Runs one dialog in two forms that differ only in the title and the yes and no buttons. Execute
 * opens a store page, quits or hides the panel, and each handled event ends with the click sound.
 */
#include "game/ui/ShareViewPresenter.h"

#include "engine/platform/Application.h"
#include "game/core/GameManager.h"

void ShareViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void ShareViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    SetForm(true);
}

void ShareViewPresenter::ShowPanelAndMore() {
    ShowPanel();
    // Must follow ShowPanel, which has just set the quit form; the other way round the dialog
    // would read "QUIT".
    SetForm(false);
}

void ShareViewPresenter::SetForm(bool quit) {
    if (ShareView* view = GetView()) {
        view->SetButtonActive("btnYes", quit);
        view->SetButtonActive("btnNo", quit);
        view->UpdateText("txtTitle", quit ? std::string_view("QUIT") : std::string_view("MORE"));
    }
}

void ShareViewPresenter::QuitGame() {
    engine::Application::Quit();
}

void ShareViewPresenter::Execute(std::string_view vv, const ViewArg&) {
    const std::optional<ShareViewEvent> event = ParseEnum<ShareViewEvent>(vv);
    ShareView* view = GetView();
    // The view is needed here because the package names are its fields.
    if (!event || !view) {
        return;
    }
    switch (*event) {
        case ShareViewEvent::Left:
            GameManager::OpenDownload(view->leftPackage);
            break;
        case ShareViewEvent::Right:
            GameManager::OpenDownload(view->rightPackage);
            break;
        case ShareViewEvent::Yes:
            QuitGame();
            break;
        case ShareViewEvent::Close:
        case ShareViewEvent::No:
            HidePanel();
            break;
    }
    PlayClick();
}

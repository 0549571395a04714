/*
 * Publishes the component in Awake and switches the overlay on and off; without an overlay object
 * both calls do nothing.
 */
#include "game/ui/LoadingView.h"

engine::Ref<LoadingView> LoadingView::Instance;

void LoadingView::Awake() {
    Instance = this;
}

void LoadingView::Show() {
    if (engine::GameObject* overlay = LoadingViewObj.get()) {
        overlay->SetActive(true);
    }
}

void LoadingView::Hide() {
    if (engine::GameObject* overlay = LoadingViewObj.get()) {
        overlay->SetActive(false);
    }
}

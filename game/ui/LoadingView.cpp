#include "game/ui/LoadingView.h"

engine::Ref<LoadingView> LoadingView::Instance;

void LoadingView::Awake() {
    Instance = this;
}

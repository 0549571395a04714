/*
 * Turns button clicks into level-select events and builds one tile for each level of the page on
 * show. A tile's click comes back through a checked reference to this view, passes OnLevel and
 * leaves as Level with the tile's number. AllUILevel records the tiles that exist: InitLevel fills
 * it, and ClearLevel empties it before a new page is built and again when the panel hides.
 */
#include "game/ui/LevelView.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "game/ui/LevelViewPresenter.h"

namespace {

using Named = NamedEvent<LevelViewEvent>;

constexpr Named kButtons[] = {
    {"btnBack", LevelViewEvent::Back}, {"btnPlay", LevelViewEvent::Play},
    {"btnRate", LevelViewEvent::Rate}, {"btnPre", LevelViewEvent::Pre},
    {"btnNext", LevelViewEvent::Next}, {"btnShare", LevelViewEvent::Share},
};

}  // namespace

bool LevelView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    if (const Named* e = FindEvent<LevelViewEvent>(kButtons, btn->name())) {
        Send(e->event);
    }
    return false;
}

void LevelView::HidePanel() {
    ViewMono::HidePanel();
    ClearLevel();
}

// The old page goes before the checks, so a missing tile resource or parent leaves the screen
// without tiles rather than with stale ones.
void LevelView::InitLevel(const std::vector<Level>& list) {
    ClearLevel();
    auto* tile = engine::Resources::Load<engine::GameObject>(kTileResource);
    engine::Transform* parent = LevelParent.get();
    if (!tile || !parent) {
        engine::Log::Error("LevelView: no {}; the levels cannot be shown",
                           tile ? "LevelParent" : "tile resource 'Level'");
        return;
    }
    // Each callback looks the view up again at the click, so a tile that outlives the view calls
    // nothing.
    engine::Ref<LevelView> self(this);
    int k = 0;
    for (const Level& level : list) {
        engine::GameObject* copy = engine::Instantiate(*tile, parent, false);
        UILevel* ui = copy->GetComponent<UILevel>();
        if (!ui) {
            engine::Log::Error("LevelView: the tile resource has no UILevel");
            engine::Object::Destroy(copy);
            return;
        }
        ui->UpdateInfo(level);
        ui->OnClickLevel = [self](int n) {
            if (LevelView* view = self.get()) {
                view->OnLevel(n);
            }
        };
        // Keys follow the position in the list, not the level number: three levels get 0, 1 and 2.
        AllUILevel[k++] = ui;
    }
}

void LevelView::ClearLevel() {
    for (auto& [position, tile] : AllUILevel) {
        if (UILevel* ui = tile.get()) {
            // Dropped first, so a click on a tile awaiting destruction no longer reaches this
            // view.
            ui->OnClickLevel = nullptr;
            // Out of the layout at once: a new page may be laid out in this frame.
            ui->gameObject()->SetActive(false);
            engine::Object::Destroy(ui->gameObject());
        }
    }
    AllUILevel.clear();
}

void LevelView::OnLevel(int level) {
    if (OnSendMessage) {
        Send(LevelViewEvent::Level, level);
    }
}

void LevelView::UpdatePlayerCoin(int coin) {
    UpdateText("txtPlayerCoin", coin);
}

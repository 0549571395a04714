/*
 * Switches the driving display between the endless road and level mode. Begin marks the level as
 * started, shows the panel, hands its widgets to the layout's parking components and places the
 * clock according to whether they have a time limit. Start and LateUpdate both consult that mark:
 * the first hides the panel if no level has begun, the second puts the endless road's parts away
 * once.
 */
#include "game/ui/LevelHud.h"

#include <string_view>

#include "engine/core/Transform.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/TimeDown.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"

engine::Ref<LevelHud> LevelHud::Instance;

namespace {
// Parts of the driving screen that belong to the endless road alone.
constexpr std::string_view kEndlessParts[] = {"btnFull", "BoostGauge"};

void SetShown(engine::GameObject* go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}
}  // namespace

void LevelHud::Awake() {
    Instance = this;
}

void LevelHud::Start() {
    // Begin may already have run from another object's Start; hiding the panel regardless would
    // undo it.
    if (!begun_) {
        SetShown(panel.get(), false);  // the endless road
    }
}

void LevelHud::OnDestroy() {
    // If another display has since taken over Instance, destroying this one must not clear it.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void LevelHud::Begin(engine::GameObject& layout) {
    begun_ = true;
    SetShown(panel.get(), true);
    SetShown(countdownPanel.get(), false);
    SetShown(timeLimitPanel.get(), false);
    // Wiring comes first because its result decides the clock's place. It also shows the
    // time-limit panel again if the layout needs it.
    PlaceClock(WireParking(layout));
}

void LevelHud::PlaceClock(bool besideTimeLimit) {
    engine::RectTransform* plate = clockPlate.get();
    if (!plate) {
        return;
    }
    const float y = plate->anchoredPosition().y;
    // Beside the time limit the pair is centred around the middle; alone, the clock is.
    plate->pivot({besideTimeLimit ? 1.0f : 0.5f, plate->pivot().y});
    // With a limit the pivot is the plate's right edge, and a gap of 12 puts that edge 6 px left
    // of the anchor. Alone, the plate is centred on the anchor. The height is kept in both cases.
    plate->anchoredPosition({besideTimeLimit ? -plateGap * 0.5f : 0.0f, y});
}

bool LevelHud::WireParking(engine::GameObject& layout) {
    bool limited = false;
    engine::GameObject* controls = DrivingControls();
    for (ParkingManager* m : layout.GetComponentsInChildren<ParkingManager>(true)) {
        m->TimerCountMen = countdownPanel;
        m->CountDownText = countdownText;
        m->CollistionCountText = collisionText;
        // This is null when the driving view or its "Panel" child cannot be found.
        m->Controller = controls;
        // The display's sounds are fallbacks: an alarm or lost clip set in the layout is kept,
        // whereas the widgets above are overwritten.
        if (!m->AlarmSound) {
            m->AlarmSound = alarmSound;
        }
        if (!m->clipLost) {
            m->clipLost = lostClip;
        }
        if (m->timeLimit) {
            m->_text = timeLimitText;
            limited = true;
        }
    }
    // A layout can be limited by a separate clock instead of by its parking task; either one is
    // enough to show the read-out.
    for (TimeDown* clock : layout.GetComponentsInChildren<TimeDown>(true)) {
        clock->_text = timeLimitText;
        limited = true;
    }
    SetShown(timeLimitPanel.get(), limited);
    // Clears whatever text the scene holds, so the count reads 0 before the first collision.
    if (engine::Text* count = collisionText.get()) {
        count->text("0");
    }
    return limited;
}

engine::GameObject* LevelHud::DrivingControls() {
    GameViewPresenter* hud = GameViewPresenter::Instance.get();
    GameView* view = hud ? hud->GetView() : nullptr;
    if (!view) {
        return nullptr;
    }
    engine::Transform* controls = view->transform()->Find("Panel");
    return controls ? controls->gameObject() : nullptr;
}

// The screens show themselves when they start, so this waits for the first LateUpdate, after
// every object of the scene has started.
void LevelHud::LateUpdate() {
    if (!begun_ || endlessPartsHidden_) {
        return;
    }
    // Set before the work, so hiding is tried once; later frames leave at the check above and do
    // not hide these parts again.
    endlessPartsHidden_ = true;
    HideEndlessParts();
}

void LevelHud::HideEndlessParts() {
    if (GameInfoViewPresenter* info = GameInfoViewPresenter::Instance.get()) {
        info->HidePanel();
    }
    engine::GameObject* controls = DrivingControls();
    // The information display is already hidden by now; without controls just the boost parts are
    // left alone.
    if (!controls) {
        return;
    }
    for (std::string_view part : kEndlessParts) {
        if (engine::Transform* t = controls->transform()->Find(part)) {
            t->gameObject()->SetActive(false);
        }
    }
}

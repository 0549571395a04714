// LevelHud: the level mode's part of the driving scene's head-up display. It stays hidden on the
// endless road; when a level starts it shows the opening countdown, the course clock and the
// parking countdown, the time-limit read-out and the collision count, hands those widgets (and
// the on-screen controls) to the layout's parking task, and puts away what only the endless road
// uses (the boost button and gauge, the score and speed display).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class LevelHud : public engine::Behaviour {
public:
    /// The live display, set when it wakes (the driving scene starts a level from its own Start).
    static engine::Ref<LevelHud> Instance;

    /// Everything shown in level mode (scene).
    engine::Ref<engine::GameObject> panel;
    /// The parking countdown: its panel and its "3-2-1-0" text (scene).
    engine::Ref<engine::GameObject> countdownPanel;
    engine::Ref<engine::Text> countdownText;
    /// The time limit "mm:ss": shown only for a layout that has one (scene).
    engine::Ref<engine::GameObject> timeLimitPanel;
    engine::Ref<engine::Text> timeLimitText;
    /// The course clock's plate: centred at the top, or just left of centre beside the time
    /// limit when the layout has one (scene).
    engine::Ref<engine::RectTransform> clockPlate;
    /// Gap between the clock plate and the time-limit plate when both show, px.
    float plateGap = 12.0f;
    /// The count of collisions with guarded obstacles (scene).
    engine::Ref<engine::Text> collisionText;
    /// The alarm at a counted collision and the sound of running out of time (scene).
    engine::Ref<engine::AudioSource> alarmSound;
    engine::Ref<engine::AudioClip> lostClip;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Shows the level display and wires the parking task of `layout` to it.
    void Begin(engine::GameObject& layout);
    bool begun() const { return begun_; }

private:
    /// Wires the layout's parking task; returns whether the layout has a time limit.
    bool WireParking(engine::GameObject& layout);
    void PlaceClock(bool besideTimeLimit);
    /// The driving screen's controls below its panel: put away when the mission ends.
    static engine::GameObject* DrivingControls();
    static void HideEndlessParts();

    bool begun_ = false;
    bool endlessPartsHidden_ = false;
};

/*
 * Runs a parking mission from flags that the trigger volumes set on it. Each Update reads them
 * through Parked and either keeps a completion coroutine going or cancels it, then steps the
 * optional time limit. The mission ends through Win, when the coroutine outlasts the full parking
 * time, or through TimeFailed, which TimeDown can call as well. Start must run first, since it
 * creates the audio source and checks the layout.
 */
#include "game/levels/ParkingManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/levels/LevelCounters.h"
#include "game/levels/MissionEnd.h"
#include "game/levels/ParkingReward.h"
#include "game/levels/ParkingTrigger.h"
#include "game/levels/TriggerFrontBack.h"

namespace {
Player* CurrentPlayer() {
    return PlayerManager::Instance ? &PlayerManager::Instance->player : nullptr;
}
}  // namespace

void ParkingManager::OnEnable() {
    // Without a child named "Park Place" ParkRenderer is not assigned here, and Paint does nothing
    // while it is null.
    if (engine::Transform* place = transform()->Find("Park Place")) {
        ParkRenderer = place->gameObject()->GetComponent<engine::MeshRenderer>();
    }
}

void ParkingManager::Start() {
    endTime = engine::Time::time() + kParkSeconds;
    if (CountDownText) {
        CountDownText->text("3");
    }
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->spatialBlend = 0.0f;
    source->playOnAwake = false;
    source->loop = false;
    As = source;
    CheckLayout();
}

// A layout without its four corners or two zones can never be parked in; say so once, so the
// broken layout is found, and leave the fail paths working.
void ParkingManager::CheckLayout() {
    std::array<bool, 4> corners{};
    bool front = false;
    bool back = false;
    engine::GameObject* root = gameObject();
    // Climbs to the topmost parent, so triggers placed beside the manager and not just below it
    // are found.
    while (root->transform()->parent()) {
        root = root->transform()->parent()->gameObject();
    }
    for (ParkingTrigger* t : root->GetComponentsInChildren<ParkingTrigger>(true)) {
        // Triggers wired to another manager do not count, and two triggers with the same number
        // fill one corner.
        if (t->tManager.get() == this && t->tNum >= 1 && t->tNum <= 4) {
            corners[t->tNum - 1] = true;
        }
    }
    for (TriggerFrontBack* z : root->GetComponentsInChildren<TriggerFrontBack>(true)) {
        if (z->manager.get() == this) {
            (z->triggerType == TriggerType::Front ? front : back) = true;
        }
    }
    std::string missing;
    for (int i = 0; i < 4; ++i) {
        if (!corners[i]) {
            missing += " corner " + std::to_string(i + 1) + ",";
        }
    }
    if (!front) {
        missing += " front zone,";
    }
    if (!back) {
        missing += " back zone,";
    }
    // Records the result for Winnable; Update keeps running either way.
    winnable_ = missing.empty();
    if (!winnable_) {
        // Drops the last comma: " corner 2, back zone," is logged as "lacks corner 2, back zone;
        // it cannot be won".
        missing.pop_back();
        engine::Log::Error("ParkingManager: layout '{}' lacks{}; it cannot be won", root->name(),
                           missing);
    }
}

void ParkingManager::SetCorner(int tNum, bool inside) {
    switch (tNum) {
        case 1:
            t0 = inside;
            break;
        case 2:
            t1 = inside;
            break;
        case 3:
            t2 = inside;
            break;
        case 4:
            t3 = inside;
            break;
        default:
            break;
    }
}

void ParkingManager::Update() {
    // After a win neither the parking check nor the time limit moves on.
    if (FinisheD) {
        return;
    }
    if (Parked()) {
        WhileParked();
    } else {
        WhileNotParked();
    }
    if (timeLimit) {
        TimeLimitStep(engine::Time::deltaTime());
    }
}

void ParkingManager::WhileParked() {
    // One coroutine per stay; without this guard each frame would start another.
    if (!checkPending_) {
        pending_ = StartCoroutine(CompletionCheck());
        checkPending_ = true;
    }
    isFinish = true;
    Paint(engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    if (canLoadinnn) {
        if (TimerCountMen) {
            TimerCountMen->SetActive(true);
        }
        if (CountDownText) {
            CountDownText->gameObject()->SetActive(true);
        }
    }
    if (CountDownText) {
        // The cast drops the fraction, so 3.98 s left shows 3 and 0.5 s shows 0. endTime was last
        // set in an earlier frame, so the display opens at 3 and not 4; the max keeps a late frame
        // from going below 0.
        const int left = std::max(0, static_cast<int>(endTime - engine::Time::time()));
        CountDownText->text(std::to_string(left));
    }
}

void ParkingManager::WhileNotParked() {
    // Losing a single flag for one frame cancels the check, so the next stay needs the whole
    // parking time again.
    if (checkPending_) {
        StopCoroutine(pending_);
        checkPending_ = false;
    }
    isFinish = false;
    MissionEnd::Hide(TimerCountMen.get());
    // Pushed ahead every frame outside the place, so the countdown starts full once the car is
    // parked.
    endTime = engine::Time::time() + kParkSeconds;
    if (CountDownText) {
        CountDownText->text("3");
    }
    Paint(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void ParkingManager::Paint(engine::Color c) {
    if (engine::MeshRenderer* r = ParkRenderer.get()) {
        if (engine::Material* m = r->material()) {
            m->color(c);
        }
    }
}

engine::Routine ParkingManager::CompletionCheck() {
    co_await engine::WaitForSeconds{kParkSeconds};
    // Cleared before the test because the coroutine is over: WhileNotParked must not stop a
    // finished one, and WhileParked may start anew if no win follows.
    checkPending_ = false;
    // isFinish holds what the latest Update saw, and Score keeps a second win from paying again.
    if (isFinish && !Score) {
        Win();
    }
}

// Four or more collisions give no stars: coins, stars and best time are skipped and the car is not
// frozen, yet the pass is counted, the next level opens and the success screen shows.
void ParkingManager::Win() {
    FinisheD = true;
    Score = true;
    Player* player = CurrentPlayer();
    const ParkingReward reward =
        RewardFor(CollisionCount, CollisionScore0, CollisionScore1, CollisionScore2);
    // Tests stars and not coins, so three collisions, worth 0 coins and 1 star, still record stars
    // and a time.
    if (reward.stars > 0 && player) {
        player->coins(player->tCoins + reward.coins);
        player->SetStars(reward.stars, player->curLevel);
        const float start = GameMgr::Instance ? GameMgr::Instance->startPlayTime : 0.0f;
        player->SetBestTime(engine::Time::time() - start, player->curLevel);
    }
    if (reward.stars > 0) {
        MissionEnd::FreezePlayer();
    }
    // The level only rises: after winning level 3, a player at 3 moves to 4 and one at 7 stays at
    // 7.
    if (player && player->level() < player->curLevel + 1) {
        player->level(player->curLevel + 1);
    }
    LevelCounters::Add(LevelCounters::kTotalPassed);
    LevelCounters::AdvanceLevelNum();
    MissionEnd::ShowSuccess();
    MissionEnd::Hide(TimerCountMen.get());
    MissionEnd::Hide(CountDownText ? CountDownText->gameObject() : nullptr);
    MissionEnd::Hide(Controller.get());
}

void ParkingManager::TimeLimitStep(float dt) {
    const CountdownStep step = StepCountdown(minutes, seconds, dt);
    if (_text && step == CountdownStep::Ticked) {
        _text->text(PaddedClock(minutes, seconds));
    } else if (_text && step == CountdownStep::RanOut) {
        _text->text("0:00");
    }
    // Tested on the values after the step, so the mission fails in the same frame in which the
    // last seconds run out. At 1 minute and 0 seconds it does not fail; the next step rolls over
    // to 0:59.
    if (minutes <= 0.0f && seconds <= 0.0f) {
        TimeFailed();
    }
}

void ParkingManager::TimeFailed() {
    if (As && clipLost) {
        As->PlayOneShot(clipLost.get());
    }
    MissionEnd::ShowFail();
    LevelCounters::Add(LevelCounters::kTotalFailed);
    MissionEnd::Hide(TimerCountMen.get());
    MissionEnd::Hide(CountDownText ? CountDownText->gameObject() : nullptr);
    MissionEnd::Hide(Controller.get());
    // Switches the component off, so Update and with it the time limit stop.
    enabled(false);
    if (_text) {
        // Replaces whatever TimeLimitStep wrote earlier in the same frame.
        _text->text("00:00");
    }
    MissionEnd::FreezePlayer();
}

// ParkingManager: one parking mission. The car (or the trailer it tows) is parked when all four
// corner volumes hold it and its front and back markers lie in the place's front and back zones;
// parked for 4 s while a countdown runs 3-2-1-0, it wins, paid by its collision count. An
// optional time limit fails the mission when it runs out.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

class ParkingManager : public engine::Behaviour {
public:
    static constexpr float kParkSeconds = 4.0f;

    bool canLoadinnn = true;
    /// Time-limit display "mm:ss" (scene).
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::AudioSource> AlarmSound;
    engine::Ref<engine::AudioSource> As;
    engine::Ref<engine::AudioClip> clipLost;
    int CollisionCount = 0;
    int CollisionScore0 = 3;
    int CollisionScore1 = 2;
    int CollisionScore2 = 1;
    engine::Ref<engine::Text> CollistionCountText;
    /// The on-screen driving controls, put away when the mission ends (scene).
    engine::Ref<engine::GameObject> Controller;
    engine::Ref<engine::Text> CountDownText;
    float endTime = 0.0f;
    bool isFinish = false;
    bool FinisheD = false;
    bool Score = false;
    float minutes = 0.0f;
    float seconds = 59.0f;
    engine::Ref<engine::MeshRenderer> ParkRenderer;
    bool t0 = false, t1 = false, t2 = false, t3 = false;
    bool tFront = false, tBack = false;
    bool timeLimit = false;
    engine::Ref<engine::GameObject> TimerCountMen;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// The time ran out: the fail screen, and the manager stops.
    void TimeFailed();
    bool Parked() const { return t0 && t1 && t2 && t3 && tFront && tBack; }
    /// Sets the flag of corner `tNum` (1-4); other numbers are ignored.
    void SetCorner(int tNum, bool inside);
    /// The layout has all four corners and both zones wired to this manager.
    bool Winnable() const { return winnable_; }

private:
    engine::Routine CompletionCheck();
    void Win();
    void WhileParked();
    void WhileNotParked();
    void TimeLimitStep(float dt);
    void Paint(engine::Color c);
    void CheckLayout();

    engine::Coroutine pending_{};
    bool checkPending_ = false;
    bool winnable_ = true;
};

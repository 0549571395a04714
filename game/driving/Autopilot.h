// Autopilot: plays the endless road as a player would, for `--demo`: it holds the throttle,
// steers around traffic lane by lane, brakes when boxed in, boosts on free road, and now and
// then looks away — more often the longer it drives — so that sooner or later it crashes. It
// works only the controls a player has: the input component's throttle, brake and arrow
// buttons, and the driving screen's boost button. Its randomness is the engine's seeded one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/driving/AutopilotPlan.h"

class GameMgr;
class InputSystem;
class LineCarControl;

class Autopilot : public engine::Behaviour {
public:
    /// Puts an autopilot into the running world, on an object kept across scene loads.
    static engine::GameObject* Attach();

    void Update() override;
    void OnDestroy() override;

    /// The lane it drives in or is changing into; -1 before it has taken the wheel.
    int lane() const { return lane_; }
    /// Seconds it has driven in the current run.
    float driven() const { return driven_; }

private:
    void TakeControls(InputSystem& input, const LineCarControl& car);
    void LetGo(InputSystem& input, GameMgr& mgr);
    void Look(const LineCarControl& car);
    void Plan(float dt);
    void Steer(InputSystem& input, const LineCarControl& car, float x);
    void Boost(GameMgr& mgr, bool on);
    void Brake(InputSystem& input, bool on);

    /// The input component whose controls it holds.
    engine::Ref<InputSystem> input_;
    std::vector<float> lanes_;
    std::vector<autopilot::SeenCar> seen_;
    autopilot::Self self_;
    int lane_ = -1;
    float driven_ = 0.0f;
    float sincePlan_ = 0.0f;
    float distracted_ = 0.0f;
    bool boosting_ = false;
    bool braking_ = false;
    bool letGo_ = false;
    /// The stored control choice it replaced with the arrow buttons, put back when it ends.
    bool restoreControl_ = false;
    bool hadControl_ = false;
    int oldControl_ = 0;
};

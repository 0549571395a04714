#include "game/driving/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameMgr.h"
#include "game/core/GamePrefs.h"
#include "game/core/PoolManager.h"
#include "game/driving/CarAI.h"
#include "game/driving/InputSystem.h"
#include "game/driving/LineCarControl.h"
#include "game/driving/RoadSetting.h"

namespace {

/// The arrow-button choice of the stored control type.
constexpr int kArrowButtons = 1;
/// Lanes to drive in when the road does not say.
const std::vector<float> kDefaultLanes = {-6.0f, -2.0f, 2.0f, 6.0f};
/// How often the driver takes in the road, s.
constexpr float kPlanEvery = 0.1f;
/// Steering: how far ahead it judges its sideways drift (s) and how close to the lane's centre
/// it lets the arrows go (m).
constexpr float kSteerLead = 0.35f;
constexpr float kSteerBand = 0.3f;
/// Looking away: the chance per look (rising with the time driven, per minute) and how long.
constexpr float kDistractBase = 0.003f;
constexpr float kDistractPerMinute = 0.006f;
constexpr float kDistractMin = 0.4f;
constexpr float kDistractMax = 1.2f;
constexpr float kDistractLongerPerMinute = 0.5f;

}  // namespace

engine::GameObject* Autopilot::Attach() {
    engine::GameObject* go = engine::GameObject::Create("Autopilot");
    go->AddComponent<Autopilot>();
    engine::Object::DontDestroyOnLoad(go);
    return go;
}

void Autopilot::Update() {
    InputSystem* input = InputSystem::inputSystem.get();
    GameMgr* mgr = GameMgr::Instance;
    LineCarControl* car = mgr ? mgr->lineCarControl.get() : nullptr;
    // Hands on the controls only once the input component has found the car.
    if (!input || !car || !input->lineCarControl) {
        return;
    }
    if (input != input_.get()) {
        TakeControls(*input, *car);
    }
    if (mgr->over) {
        LetGo(*input, *mgr);
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) {
        return;  // paused
    }
    driven_ += dt;
    Look(*car);
    Plan(dt);
    Steer(*input, *car, self_.x);
    Brake(*input, braking_);
    Boost(*mgr, boosting_);
}

void Autopilot::TakeControls(InputSystem& input, const LineCarControl& car) {
    input_ = &input;
    if (!input.arrowInput) {
        // As the pause screen does when a player picks the arrow buttons.
        if (!restoreControl_) {
            hadControl_ = GamePrefs::HasKey(InputSystem::kControlTypeKey);
            oldControl_ = GamePrefs::GetInt(InputSystem::kControlTypeKey, 0);
            restoreControl_ = true;
        }
        GamePrefs::SetInt(InputSystem::kControlTypeKey, kArrowButtons);
        input.SwitchController();
    }
    const RoadSetting* road = RoadSetting::Instance.get();
    lanes_ = road && !road->roadWay.empty() ? road->roadWay : kDefaultLanes;
    const float x = car.transform()->position().x;
    lane_ = autopilot::NearestLane(lanes_, x);
    driven_ = 0.0f;
    sincePlan_ = 0.0f;
    distracted_ = 0.0f;
    boosting_ = false;
    braking_ = false;
    letGo_ = false;
    seen_.reserve(16);
    input.Accel(true);
}

void Autopilot::LetGo(InputSystem& input, GameMgr& mgr) {
    if (letGo_) {
        return;
    }
    letGo_ = true;
    input.left = false;
    input.right = false;
    input.Accel(false);
    Brake(input, false);
    Boost(mgr, false);
}

void Autopilot::Look(const LineCarControl& car) {
    const engine::Vector3 p = car.transform()->position();
    self_ = {p.x, p.z, car.speed};
    seen_.clear();
    for (const auto& ref : PoolManager::Instance()->carAIactive) {
        const engine::GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) {
            continue;
        }
        const CarAI* ai = go->GetComponent<CarAI>();
        const engine::Vector3 q = go->transform()->position();
        autopilot::SeenCar c;
        c.x = q.x;
        c.z = q.z;
        c.targetX = ai && ai->change ? ai->temp : q.x;
        c.speed = ai ? ai->speed : 0.0f;
        seen_.push_back(c);
    }
}

void Autopilot::Plan(float dt) {
    if (distracted_ > 0.0f) {
        distracted_ -= dt;  // eyes off the road: the last plan stands
        return;
    }
    sincePlan_ += dt;
    if (sincePlan_ < kPlanEvery) {
        return;
    }
    sincePlan_ = 0.0f;
    const float minutes = driven_ / 60.0f;
    if (engine::Random::value() < kDistractBase + kDistractPerMinute * minutes) {
        distracted_ =
            engine::Random::Range(kDistractMin, kDistractMax + kDistractLongerPerMinute * minutes);
        return;
    }
    const autopilot::Decision d = autopilot::Decide(lanes_, lane_, self_, seen_);
    lane_ = d.lane;
    braking_ = d.brake;
    boosting_ = d.boost;
}

void Autopilot::Steer(InputSystem& input, const LineCarControl& car, float x) {
    // The sideways drift the wheel as it stands gives (the car's heading rule), rather than
    // one measured over the last frame, which jumps with the number of physics steps in it.
    const float steer = std::clamp(input.steerInput, -1.0f, 1.0f);
    const float heading = steer * car.bodyRotationY / 360.0f * 6.28f;
    const float drift = car.speed * std::sin(heading);
    const float miss = lanes_[static_cast<size_t>(lane_)] - (x + drift * kSteerLead);
    input.left = miss < -kSteerBand;
    input.right = miss > kSteerBand;
}

void Autopilot::Boost(GameMgr& mgr, bool on) {
    if (mgr.useFull == on) {
        return;
    }
    // As the driving screen's boost button does.
    mgr.useFull = on;
    mgr.CarFull(on);
}

void Autopilot::Brake(InputSystem& input, bool on) {
    if ((input.handBrake != 0) != on) {
        input.Brake(on);
    }
}

void Autopilot::OnDestroy() {
    if (restoreControl_) {
        if (hadControl_) {
            GamePrefs::SetInt(InputSystem::kControlTypeKey, oldControl_);
        } else {
            GamePrefs::DeleteKey(InputSystem::kControlTypeKey);
        }
    }
}

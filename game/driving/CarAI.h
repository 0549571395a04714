// CarAI: a pooled traffic car. It drives straight down its lane at its own speed (half of the
// cars also change to a random lane every 6-9 s), is moved by this component rather than by
// physics, and is nudged by its three awareness triggers: slower while something is in front,
// faster while another car is close, brake lights while the player is close behind. A touch of
// the player pushes it forward and flashes its hazard lights; a car that falls off the road goes
// back to its pool.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ReuseableObject.h"
#include "game/driving/AIType.h"
#include "game/driving/Way.h"

class CarAI : public ReuseableObject, public engine::ICollisionHandler {
public:
    /// Speed drawn at every activation, m/s (both ends included).
    static constexpr float kMinSpeed = 8.0f;
    static constexpr float kMaxSpeed = 20.0f;
    /// Sideways speed of a lane change, m/s, and how close to the lane's centre it ends.
    static constexpr float kLaneChangeSpeed = 1.0f;
    static constexpr float kLaneBand = 0.1f;
    /// A car below this height has fallen off the road.
    static constexpr float kFallHeight = -5.0f;
    /// Forward speed a touch of the player gives the car, m/s (world +z).
    static constexpr float kPushSpeed = 10.0f;

    AIType type = AIType::Vertical;
    /// Current target lane.
    Way way = Way::One;
    /// Lane centre x-positions, taken from the road when the car wakes.
    std::vector<float> roadWay;
    /// Forward speed, m/s. Read by the player's car to judge a crash.
    float speed = 0.0f;
    /// Time since the last lane change ended.
    float timer = 0.0f;
    /// Time at which the next lane change starts.
    float restimer = 0.0f;
    /// A lane change is in progress.
    bool change = false;
    engine::Ref<engine::Rigidbody> rig;
    /// Child "lightRed": the brake lights.
    engine::Ref<engine::GameObject> lightRed;
    /// Child "lightYellow": the hazard lights.
    engine::Ref<engine::GameObject> lightYellow;
    /// x-position of the target lane.
    float temp = 0.0f;
    /// Last random lane draw.
    int r = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// Fresh type, lane and lane-change wait; sent by the pool and again by the spawner.
    void BeforeGetObject() override;
    void BeforeHideObject() override {}

    /// Shows (true) or hides the brake lights.
    void RedLight(bool b);
    /// Starts the hazard flash: four passes of 0.1 s lit; a new start while it runs begins the
    /// four passes again, so repeated starts keep the lights lit.
    void YellowLight();

    void OnCollisionEnter(engine::Collision& collision) override;
    void OnCollisionStay(engine::Collision& collision) override;

    /// The push still carrying a kinematic car forward, m/s.
    float pushSpeed() const { return pushSpeed_; }

private:
    /// Makes lane k the target lane and puts the car on it.
    void SnapToLane(int k);
    void ChangeLane(float dt);
    engine::Routine Flash();
    static void Show(const engine::Ref<engine::GameObject>& light, bool on);

    float pushSpeed_ = 0.0f;
    int flashPasses_ = 0;
    bool flashing_ = false;
};

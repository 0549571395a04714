#include "game/driving/CarAI.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/driving/RoadSetting.h"
#include "game/driving/SceneTags.h"

namespace {

/// How fast a push on a kinematic car dies away, m/s².
constexpr float kPushDecay = 10.0f;
/// Hazard flash: passes and the lit time of each.
constexpr int kFlashPasses = 4;
constexpr float kFlashPass = 0.1f;

/// The wait before the next lane change: a whole number of seconds, 6-9.
float LaneChangeWait() {
    return static_cast<float>(engine::Random::Range(6, 10));
}

bool IsPlayer(const engine::Collision& c) {
    return c.gameObject && c.gameObject->CompareTag(tags::kPlayer);
}

}  // namespace

void CarAI::Awake() {
    if (RoadSetting* road = RoadSetting::Instance.get()) {
        roadWay = road->roadWay;
    }
    engine::Transform* t = transform();
    if (engine::Transform* red = t->Find("lightRed")) {
        lightRed = red->gameObject();
    }
    if (engine::Transform* yellow = t->Find("lightYellow")) {
        lightYellow = yellow->gameObject();
    }
    rig = GetComponent<engine::Rigidbody>();
    // The lights start dark; a model shows every node it has.
    Show(lightRed, false);
    Show(lightYellow, false);
}

void CarAI::OnEnable() {
    speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
}

void CarAI::Start() {
    SnapToLane(engine::Random::Range(0, 4));
}

void CarAI::OnDisable() {
    // Put away mid-contact: no exit callback and no end of the flash will come, so the car
    // comes back dark and unpushed.
    flashing_ = false;
    flashPasses_ = 0;
    pushSpeed_ = 0.0f;
    Show(lightRed, false);
    Show(lightYellow, false);
}

void CarAI::BeforeGetObject() {
    restimer = LaneChangeWait();
    timer = 0.0f;
    type = engine::Random::Range(0, 2) == 0 ? AIType::Vertical : AIType::Chanage;
    SnapToLane(engine::Random::Range(0, 4));
}

void CarAI::SnapToLane(int k) {
    way = static_cast<Way>(k);
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    // Without the road's lanes the car stays where it was placed.
    temp = k < static_cast<int>(roadWay.size()) ? roadWay[static_cast<size_t>(k)] : p.x;
    p.x = temp;
    t->position(p);
}

void CarAI::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (type == AIType::Chanage) {
        timer += dt;
        if (timer >= restimer) {
            change = true;
            restimer = std::numeric_limits<float>::max();
            r = engine::Random::Range(0, 4);
            way = static_cast<Way>(r);
            temp = r < static_cast<int>(roadWay.size()) ? roadWay[static_cast<size_t>(r)]
                                                        : t->position().x;
        }
    }
    engine::Vector3 p = t->position() + t->forward() * (speed * dt);
    if (pushSpeed_ > 0.0f) {
        p.z += pushSpeed_ * dt;
        pushSpeed_ = std::max(0.0f, pushSpeed_ - kPushDecay * dt);
    }
    t->position(p);
    if (type == AIType::Chanage && change) {
        ChangeLane(dt);
    }
    if (t->position().y < kFallHeight) {
        PoolManager::Instance()->HideObjet(gameObject(), true);
    }
}

void CarAI::ChangeLane(float dt) {
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    const float off = p.x - temp;
    if (off >= kLaneBand) {
        p.x -= kLaneChangeSpeed * dt;
        t->position(p);
    } else if (off < -kLaneBand) {
        p.x += kLaneChangeSpeed * dt;
        t->position(p);
    } else {
        change = false;
        timer = 0.0f;
        restimer = LaneChangeWait();
    }
}

void CarAI::RedLight(bool b) {
    Show(lightRed, b);
}

void CarAI::YellowLight() {
    flashPasses_ = kFlashPasses;
    if (!flashing_ && isActiveAndEnabled()) {
        flashing_ = true;
        StartCoroutine(Flash(), "YellowLight");
    }
}

engine::Routine CarAI::Flash() {
    // One pass's hide and the next pass's show fall in the same frame: lit without a break.
    while (flashPasses_ > 0) {
        --flashPasses_;
        Show(lightYellow, true);
        co_await engine::WaitForSeconds{kFlashPass};
        Show(lightYellow, false);
    }
    flashing_ = false;
}

void CarAI::OnCollisionEnter(engine::Collision& collision) {
    if (!IsPlayer(collision)) {
        return;
    }
    engine::Rigidbody* body = rig.get();
    if (body && !body->isKinematic()) {
        body->velocity(engine::Vector3{0.0f, 0.0f, kPushSpeed});
    } else {
        // A kinematic body ignores velocities; the push rides on the car's own motion.
        pushSpeed_ = kPushSpeed;
    }
    YellowLight();  // the step the contact begins is one of the steps it lasts
}

void CarAI::OnCollisionStay(engine::Collision& collision) {
    if (IsPlayer(collision)) {
        YellowLight();
    }
}

void CarAI::Show(const engine::Ref<engine::GameObject>& light, bool on) {
    if (engine::GameObject* go = light.get(); go && go->activeSelf() != on) {
        go->SetActive(on);
    }
}

/*
 * Moves the player's car by script and keeps cabin, camera, engine pitch and needles in step with
 * that motion. Awake and Start gather the parts; Move then runs one step, in which the pedals
 * change speed, speed moves the root, and gear factor, revs and needles follow from the result.
 * The methods share speed, the signed tilt values and the pedal weight f, so the order of calls
 * inside Move matters. Once the run is over, Coast replaces normal driving.
 */
#include "game/driving/LineCarControl.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "game/core/GameMgr.h"
#include "game/core/ResManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/LineCarAudio.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kFloorSpeed = 7.77778f;  // 28 km/h: the car never stops or reverses
constexpr float kKmhToMs = 0.27778f;
constexpr float kBoostAcc = 10.0f;
constexpr float kCoastDecel = 3.0f;
constexpr float kWheelTilt = 21.0f;  // the steering wheel's rim leans forward by this much

bool OverFlag() {
    return GameMgr::Instance && GameMgr::Instance->over;
}

}  // namespace

void LineCarControl::Awake() {
    if (engine::SceneManager::GetActiveScene().name == "Garage") {
        // In the garage the car is only a display model.
        if (engine::GameObject* cam = cameraObj.get()) {
            cam->SetActive(false);
        }
    }
    lineCarAudio = GetComponent<LineCarAudio>();
    body_ = GetComponent<engine::Rigidbody>();
    // SetPointerAngle subtracts from this rest angle, so it has to be read before the first step
    // turns the needle.
    if (engine::Transform* needle = speedPointer.get()) {
        speedPointerAngleZ = needle->localEulerAngles().z;
    }
    engine::AudioSource* boost = gameObject()->AddComponent<engine::AudioSource>();
    boost->playOnAwake = false;
    fullAudioSource = boost;
    ReportMissingParts();
}

void LineCarControl::Start() {
    engine::AudioSource* boost = fullAudioSource.get();
    SoundManager* sounds = SoundManager::Instance.get();
    if (boost && sounds && ResManager::Instance) {
        // A missing clip leaves the boost silent; the boost itself still works.
        engine::Object* clip = ResManager::Instance->LoadPrefab(sounds->ResDir + "/dq");
        // The cast gives null for a null result and for an asset of another type alike, so only
        // real audio becomes the clip.
        if (auto* audio = dynamic_cast<engine::AudioClip*>(clip)) {
            boost->clip = audio;
        }
    }
    PreloadSounds();
    if (engine::Transform* body = Body.get()) {
        body->localPosition(Vector3::zero());
    }
}

float LineCarControl::CurrentSpeed() const {
    return speed * 3.6f;
}

void LineCarControl::OpenAudioSource(bool b) {
    LineCarAudio* audio = lineCarAudio.get();
    if (!audio) {
        return;
    }
    audio->enabled(b);
    if (b) {
        if (engine::AudioSource* source = audio->source.get(); source && !source->isPlaying()) {
            source->Play();
        }
    }
}

void LineCarControl::Move(float steer, float accel, int brake) {
    const float dt = engine::Time::deltaTime();
    steer = Mathf::Clamp(steer, -1.0f, 1.0f);
    accel = Mathf::Clamp(accel, 0.0f, 1.0f);

    TurnSteeringWheel(steer, dt);
    ChangeSpeed(accel, brake, dt);
    f = Mathf::Clamp(accel + static_cast<float>(brake), 0.0f, 1.0f);

    if (OverFlag()) {
        Coast(dt);
    } else {
        // The floor is applied after the top limit and wins if they conflict: a MaxSpeed of 0
        // still gives 28 km/h. The limit is compared in km/h but stored in m/s, so 180 becomes
        // about 50.
        if (speed * 3.6f >= MaxSpeed) {
            speed = MaxSpeed * kKmhToMs;
        }
        if (speed < kFloorSpeed) {
            speed = kFloorSpeed;
        }
        // Degrees to radians, with 6.28 for a full turn. With steer 0.5 and bodyRotationY 20 the
        // heading is 10 degrees, about 0.174 rad, so 20 m/s splits into roughly 19.7 forward and
        // 3.5 sideways, and steering does not change the overall speed.
        const float heading = steer * bodyRotationY / 360.0f * 6.28f;
        engine::Transform* t = transform();
        t->Translate(Vector3::forward() * (speed * dt * std::cos(heading)), engine::Space::Self);
        t->Translate(Vector3::right() * (speed * dt * std::sin(heading)), engine::Space::Self);
        Lean(steer, dt);
    }
    // The root is moved by code; what the solver did to it last step (pushing it off a wall)
    // must not carry on as drift.
    if (engine::Rigidbody* body = body_.get(); body && !body->isKinematic()) {
        body->velocity(Vector3::zero());
        body->angularVelocity(Vector3::zero());
    }
    CalculateRevs();
    GearChanging();
    SetPointerAngle();
}

void LineCarControl::TurnSteeringWheel(float steer, float dt) {
    engine::Transform* wheel = steeringWheel.get();
    if (!wheel) {
        return;
    }
    const Quaternion car = transform()->rotation();
    if (wheelControl) {
        wheelTarget = car * Quaternion::Euler(kWheelTilt, 0.0f, -steer * maxSteerAngle);
        wheel->rotation(Quaternion::Lerp(wheel->rotation(), wheelTarget, 5.0f * dt));
    } else {
        wheel->rotation(car * Quaternion::Euler(kWheelTilt, steery, -steer * maxSteerAngle));
    }
}

// Picks one case per step by exact pedal values. Boost is tested first and so overrides even the
// brake; the speed limits are left to Move.
void LineCarControl::ChangeSpeed(float accel, int brake, float dt) {
    // Working from absolute values lets a branch set the sign outright, so repeating it on the
    // next step does not flip the tilt back.
    const float x = std::fabs(bodyRotationX);
    const float z = std::fabs(camerZ);
    LineCarAudio* audio = lineCarAudio.get();
    // Does nothing without an engine sound. At 0.02 s per step it closes a fifth of the gap: from
    // 0 towards 0.5 it gives 0.1, then 0.18.
    auto pitchTowards = [&](float to) {
        if (audio) {
            audio->p = Mathf::Lerp(audio->p, to, 10.0f * dt);
        }
    };
    if (useFull) {
        speed += kBoostAcc * dt;
        // Fuel counts down in seconds, so a reserve of 2 adds about 20 m/s before Move's limit.
        // The step that empties it still gets its push; the pedals count again from the next one.
        Fuel -= dt;
        if (Fuel <= 0.0f) {
            useFull = false;
            if (engine::AudioSource* boost = fullAudioSource.get()) {
                boost->Stop();
            }
        }
        bodyRotationX = -x;
        camerZ = z;
    } else if (brake == 0 && accel == 1.0f) {
        speed += Acc * dt;
        bodyRotationX = -x;
        pitchTowards(pitch);
        camerZ = z;
    } else if (brake == 1 && accel == 0.0f) {
        speed -= Brake * dt;
        bodyRotationX = x;
        pitchTowards(0.0f);
        camerZ = -z;
    } else if (brake == 0 && accel == 0.0f) {
        speed -= kCoastDecel * dt;
        // With both pedals released f is 0, so this sign does not show on the body; only the
        // camera offset does.
        bodyRotationX = -x;
        pitchTowards(0.0f);
        camerZ = -z;
    } else if (brake == 1 && accel == 1.0f) {
        // Brake wins over the throttle, while the camera still leans forward.
        speed -= Brake * dt;
        bodyRotationX = x;
        pitchTowards(0.0f);
        camerZ = z;
    }
    // A throttle strictly between 0 and 1 (or any other brake value) changes nothing.
}

// Skips the driving floor, so speed may drop below 28 km/h here. At 0.02 s per step a tenth of the
// gap to 2 m/s goes, taking 20 to 18.2.
void LineCarControl::Coast(float dt) {
    overZ += 5.0f * dt;
    if (engine::Transform* body = Body.get()) {
        body->localPosition(Vector3{0.0f, 0.0f, -overZ});
    }
    speed = Mathf::Lerp(speed, 2.0f, 5.0f * dt);
    transform()->Translate(Vector3::forward() * (speed * dt), engine::Space::Self);
}

void LineCarControl::Lean(float steer, float dt) {
    const float rate = bodyRotationSpeed * dt;
    if (engine::Transform* body = Body.get()) {
        // Written as a world rotation without the root's own, so it lines up with the car only
        // while the root is unrotated. The weight f removes the pitch when no pedal is pressed.
        target = Quaternion::Euler(bodyRotationX * f, steer * bodyRotationY * 0.4f,
                                   steer * bodyRotationZ);
        body->rotation(Quaternion::Lerp(body->rotation(), target, rate));
    }
    if (engine::GameObject* cam = cameraObj.get()) {
        engine::Transform* t = cam->transform();
        t->localPosition(Vector3::Lerp(t->localPosition(), {0.0f, 0.0f, camerZ}, 10.0f * dt));
        target2 = Quaternion::Euler(0.0f, steer * bodyRotationY * 0.4f, 0.0f);
        t->rotation(Quaternion::Lerp(t->rotation(), target2, rate));
    }
}

void LineCarControl::ReportMissingParts() const {
    struct Part {
        const char* name;
        bool present;
    };
    const Part parts[] = {
        {"cameraObj", cameraObj.get() != nullptr},
        {"backCamera", backCamera.get() != nullptr},
        {"Body", Body.get() != nullptr},
        {"bodyMaterial", bodyMaterial.get() != nullptr},
        {"steeringWheel", steeringWheel.get() != nullptr},
        {"speedPointer", speedPointer.get() != nullptr},
        {"gearPointer", gearPointer.get() != nullptr},
    };
    for (const Part& p : parts) {
        if (!p.present) {
            engine::Log::Warning("LineCarControl: car '{}' has no {}; the car drives without it",
                                 gameObject()->name(), p.name);
        }
    }
}

// LineCarControl: the player's car on the endless road. The car is not driven by physics: once
// per physics step the controller moves the car's root straight down the road and sideways with
// the steering (the root never turns), and animates the cabin around that motion: the steering
// wheel, the body's pitch and roll, the driver's camera lean, a five-gear box whose smoothed gear
// factor drives the revs and the two cockpit needles. Hitting a traffic car while closing faster
// than 15 m/s ends the run.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/driving/EngineRevs.h"

class LineCarAudio;

class LineCarControl : public engine::Behaviour,
                       public engine::ICollisionHandler,
                       public EngineRevs {
public:
    static constexpr int NoOfGears = 5;

    /// The driver's-eye camera rig, a child of the car; moved and turned every step (scene).
    engine::Ref<engine::GameObject> cameraObj;
    /// The rear-view camera object, switched by the mirror setting (scene).
    engine::Ref<engine::GameObject> backCamera;
    /// The engine sound beside this component (found at wake).
    engine::Ref<LineCarAudio> lineCarAudio;
    /// The visible body: pitched, rolled and, after a crash, pushed back (scene).
    engine::Ref<engine::Transform> Body;
    /// The body paint, recoloured by the garage (scene).
    engine::Ref<engine::Material> bodyMaterial;
    /// The steering-wheel mesh in the cabin (scene).
    engine::Ref<engine::Transform> steeringWheel;
    /// Yaw of the steering-wheel mesh in the direct (tilt) mode (scene).
    float steery = 0.0f;
    /// Speedometer needle (scene).
    engine::Ref<engine::Transform> speedPointer;
    /// Rev-counter needle; its sweep restarts in every gear (scene).
    engine::Ref<engine::Transform> gearPointer;
    /// The boost sound, added to the car at wake.
    engine::Ref<engine::AudioSource> fullAudioSource;
    /// Roll of the steering-wheel mesh at full lock, degrees.
    float maxSteerAngle = 45.0f;
    /// Forward speed in m/s.
    float speed = 0.0f;
    /// Deceleration while braking, m/s².
    float Brake = 0.0f;
    /// Acceleration while the throttle is pressed, m/s².
    float Acc = 0.0f;
    /// Boost reserve in seconds.
    float Fuel = 0.0f;
    /// Top speed in km/h.
    float MaxSpeed = 0.0f;
    /// Current gear, 0-based (the display shows it plus one).
    int m_GearNum = 0;
    /// Smoothed position of the speed inside the current gear's band, 0..1.
    float m_GearFactor = 0.0f;
    /// Engine revs 0..1, read by the engine sound.
    float Revs = 0.0f;
    float CurrentRevs() const override { return Revs; }
    /// How far the body has been pushed back since the crash.
    float overZ = 0.0f;
    /// Boost engaged.
    bool useFull = false;
    /// Heading deflection at full steering; also scales body and camera yaw (scene).
    float bodyRotationY = 0.0f;
    /// Body pitch magnitude; its sign is rewritten every step (scene).
    float bodyRotationX = 0.0f;
    /// Body roll at full steering (scene).
    float bodyRotationZ = 0.0f;
    /// Rate per second at which body and camera approach their target orientations (scene).
    float bodyRotationSpeed = 0.0f;
    /// Engine-pitch offset approached while accelerating (scene).
    float pitch = 0.0f;
    /// Fore/aft camera offset magnitude; its sign is rewritten every step (scene).
    float camerZ = 0.0f;
    /// Pitch weight: clamp(throttle + brake, 0, 1).
    float f = 0.0f;
    /// Last target orientations of body, camera and steering-wheel mesh.
    engine::Quaternion target;
    engine::Quaternion target2;
    engine::Quaternion wheelTarget;
    /// True: the wheel mesh turns smoothly (button and wheel modes); false: it follows the
    /// input at once (tilt mode). Set by the pause screen's control choice.
    bool wheelControl = false;
    /// Rest angle (local Z) of the speed needle, read at wake.
    float speedPointerAngleZ = 0.0f;
    /// Current rev-needle angle.
    float gearPoniterAngleZ = 0.0f;
    /// Rev-needle start angle in gears 1..5.
    float gear1AngleZ = 96.5f;
    float gear2AngleZ = 62.5f;
    float gear3AngleZ = 28.5f;
    float gear4AngleZ = -4.5f;
    float gear5AngleZ = -38.5f;
    /// Distance timer for the wall-scrape sound.
    float timer = 0.0f;

    void Awake() override;
    void Start() override;

    /// Speed in km/h.
    float CurrentSpeed() const;

    /// One simulation step: `steer` -1 (left) .. +1 (right), `accel` 0..1, `brake` 0 or 1.
    void Move(float steer, float accel, int brake);
    /// Switches the engine sound on (starting its source if silent) or off.
    void OpenAudioSource(bool b);

    void CalculateGearFactor();
    void CalculateRevs();
    void GearChanging();
    void SetPointerAngle();

    void OnCollisionEnter(engine::Collision& collision) override;
    void OnCollisionStay(engine::Collision& collision) override;

private:
    /// Step 3 of a step: speed change and the signs of pitch and camera offset.
    void ChangeSpeed(float accel, int brake, float dt);
    void TurnSteeringWheel(float steer, float dt);
    /// Body and camera lean towards the steering and the pedals.
    void Lean(float steer, float dt);
    /// After a crash: the car coasts towards 2 m/s and the body slides back.
    void Coast(float dt);
    /// Waits 2 s of real time, then offers an interstitial that leads to the result screen.
    engine::Routine ShowDelay();
    void Crash();
    void PlaySound(const char* name) const;
    /// Loads the contact sounds when the car starts, not at the first touch or crash.
    void PreloadSounds() const;
    /// Names every scene part the car lacks, once, so a broken prefab is easy to spot.
    void ReportMissingParts() const;

    /// The car's own physics body, found at wake (contacts need one; it may be absent).
    engine::Ref<engine::Rigidbody> body_;
};

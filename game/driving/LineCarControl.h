// LineCarControl: the player's vehicle controller on the endless road. So far it carries what the
// run flow reads and writes (the statistics the game manager fills in, the boost state, the gear
// and speed it shows, the parts a crash and a continued run touch); steering, gears, needles and
// collisions follow with the vehicle itself.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class LineCarControl : public engine::Behaviour {
public:
    /// The rear-view camera object, switched by the mirror setting (scene).
    engine::Ref<engine::GameObject> backCamera;
    /// The visible body; a crash slides it back, a continued run puts it back (scene).
    engine::Ref<engine::Transform> Body;
    /// The boost sound.
    engine::Ref<engine::AudioSource> fullAudioSource;

    /// Deceleration while braking, m/s².
    float Brake = 0.0f;
    /// Acceleration while the throttle is pressed, m/s².
    float Acc = 0.0f;
    /// Boost reserve in seconds.
    float Fuel = 0.0f;
    /// Top speed in km/h.
    float MaxSpeed = 0.0f;
    /// Current gear, 0-based.
    int m_GearNum = 0;
    /// Boost engaged.
    bool useFull = false;
    /// Forward speed in m/s.
    float speed = 0.0f;

    /// Speed in km/h.
    float CurrentSpeed() const;
};

// LineCarAudio: the engine sound of the player's car. It plays the engine loop from a random
// point (so several cars never sound in phase) and bends its pitch every frame with the revs of
// the car beside it (the endless-road LineCarControl or the level mode's ParkingCar, whichever
// gives EngineRevs), plus the offset the endless-road controller writes while accelerating.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class EngineRevs;
class LineCarControl;

class LineCarAudio : public engine::Behaviour {
public:
    /// Engine loop (scene); unset, the source keeps the clip it already has.
    engine::Ref<engine::AudioClip> m_AudioClip;
    float pitchMultiplier = 1.0f;
    /// Rev pitch at zero and at full revs.
    float pitchMin = 1.0f;
    float pitchMax = 2.0f;
    /// Share of the rev pitch in the final pitch.
    float highPitchMultiplier = 0.25f;
    float maxRolloffDistance = 500.0f;
    /// Kept for the scenes; the engine source never shifts with Doppler.
    float dopplerLevel = 1.0f;
    bool useDoppler = true;
    /// The controller on the same object (found at wake).
    engine::Ref<LineCarControl> lineCarControl;
    /// The engine source (scene).
    engine::Ref<engine::AudioSource> source;
    /// Rev pitch of the current frame.
    float pitch = 0.0f;
    /// Pitch offset written by the vehicle controller: towards its `pitch` while accelerating.
    float p = 0.0f;

    void Awake() override;
    void Update() override;

    /// Configures the engine source for `clip` and starts it.
    void SetUpEngineAudioSource(engine::AudioClip* clip);
    /// Final source pitch for the given revs (0..1) with the current settings and offset.
    float PitchFor(float revs) const;
    /// Dips the volume to 0.7 for 0.3 s (a gear-change cue for scenes that want one).
    engine::Routine Chanage();

private:
    /// The component on this object that gives the revs, and that component's revs view.
    engine::Ref<engine::Component> revsOwner_;
    const EngineRevs* revs_ = nullptr;
};

/*
 * Plays a looping engine sound whose pitch follows the revs of the car on the same object. Awake()
 * finds the revs source and prepares the audio source; Update() then sets the pitch every frame.
 */
#include "game/driving/LineCarAudio.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/GamePrefs.h"
#include "game/core/Set.h"
#include "game/driving/EngineRevs.h"
#include "game/driving/LineCarControl.h"

void LineCarAudio::Awake() {
    lineCarControl = GetComponent<LineCarControl>();
    for (const auto& c : gameObject()->components()) {
        if (const auto* revs = dynamic_cast<const EngineRevs*>(c.get())) {
            // The reference to the component guards the raw interface pointer beside it, which is
            // used only while its owner exists.
            revsOwner_ = c.get();
            revs_ = revs;
            break;
        }
    }
    SetUpEngineAudioSource(m_AudioClip.get());
}

void LineCarAudio::SetUpEngineAudioSource(engine::AudioClip* clip) {
    engine::AudioSource* s = source.get();
    if (!s) {
        return;
    }
    if (clip) {
        s->clip = clip;
    }
    s->volume = 1.0f;
    s->loop = true;
    if (engine::AudioClip* playing = s->clip.get(); playing && playing->length() > 0.0f) {
        // A random starting point keeps cars sharing a clip from sounding in step.
        s->time(engine::Random::Range(0.0f, playing->length()));
    }
    // A source the car keeps switched off until the run starts is played by the controller then.
    if (s->isActiveAndEnabled()) {
        s->Play();
    }
    s->minDistance = 5.0f;
    s->maxDistance = maxRolloffDistance;
    s->dopplerLevel = 0.0f;
    s->mute = GamePrefs::GetBool(Set::STR_MUTE);
}

float LineCarAudio::PitchFor(float revs) const {
    // Blends from pitchMin at idle to pitchMax at full revs: with 1 and 6, revs of 0.5 give 3.5.
    const float rev = std::min(pitchMax, pitchMax * revs + pitchMin * (1.0f - revs));
    return p + highPitchMultiplier * (rev * pitchMultiplier);
}

void LineCarAudio::Update() {
    const float revs = revsOwner_ && revs_ ? revs_->CurrentRevs() : 0.0f;
    pitch = std::min(pitchMax, pitchMax * revs + pitchMin * (1.0f - revs));
    if (engine::AudioSource* s = source.get()) {
        s->pitch = PitchFor(revs);
    }
}

engine::Routine LineCarAudio::Chanage() {
    if (engine::AudioSource* s = source.get()) {
        s->volume = 0.7f;
    }
    co_await engine::WaitForSeconds{0.3f};
    // Fetched again because the source may be gone after the 0.3 s wait.
    if (engine::AudioSource* s = source.get()) {
        s->volume = 1.0f;
    }
}

/*
 * Keeps the playback state of a source, one main clip plus overlapping one-shots, and mirrors it
 * to voices of the audio backend. Positions are counted here, so playback goes on when a voice
 * could not be had. Advance moves positions and ends finished sounds, Sync measures velocity and
 * recomputes the mix, and PushMix sends the cached mix to the open voices. Voices start only
 * between Attach and Detach; a playback begun outside that span waits with voice -1 until Attach
 * opens one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSpatial.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Faster than this between two frames is a jump (respawn, teleport), not motion.
constexpr float kMaxTrackedSpeed = kSpeedOfSound * 0.9f;

const std::string& NameOf(const Component& c) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none = "?";
    return c.gameObject() ? c.gameObject()->name() : none;
}

}  // namespace

AudioSource::AudioSource(const AudioSource& other) = default;

AudioSource::~AudioSource() = default;

AudioSystem* AudioSource::System() {
    return World::Current().GetService<AudioSystem>();
}

// ---- control --------------------------------------------------------------------------------

void AudioSource::Play() {
    AudioSystem* system = System();
    State& s = state_.value;
    // Must be read before StopMain clears the main playback. A restart begins at 0, while a first
    // start uses the time set beforehand, and only once.
    bool restart = s.main.has_value();
    StopMain(system);
    AudioClip* c = clip.get();
    if (!c) {
        return;  // nothing to play is silence, not an error
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}' is disabled and cannot play", NameOf(*this));
        return;
    }
    double start = restart ? 0.0 : s.startTime;
    s.startTime = 0.0;
    // The clip or the loop setting may have changed since the time was set. A start of 7 s in a
    // looping 3 s clip becomes 1 s; without looping it becomes 0.
    if (start >= c->length()) {
        start = loop && c->length() > 0.0f ? std::fmod(start, c->length()) : 0.0;
    }
    s.paused = false;
    s.main = Playback{clip, start, 1.0f, -1};
    // The mix is computed before the voice opens so that its first sound already has the right
    // gain and rate.
    if (system) {
        s.mix = ComputeMix(system->Context());
    }
    StartVoice(system, *s.main, s.mix);
}

void AudioSource::Stop() {
    AudioSystem* system = System();
    State& s = state_.value;
    StopMain(system);
    for (Playback& p : s.shots) {
        StopPlayback(system, p);
    }
    s.shots.clear();
    s.paused = false;
    s.startTime = 0.0;
}

void AudioSource::Pause() {
    State& s = state_.value;
    if (s.paused || (!s.main && s.shots.empty())) {
        return;
    }
    s.paused = true;
    // Only the flag changes in the cached mix. UnPause has to recompute it, because the listener's
    // pause or a zero rate may still hold the sound.
    s.mix.paused = true;
    PushMix(System());
}

void AudioSource::UnPause() {
    State& s = state_.value;
    if (!s.paused) {
        return;
    }
    s.paused = false;
    if (AudioSystem* system = System()) {
        s.mix = ComputeMix(system->Context());
        PushMix(system);
    }
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
    if (!shot) {
        Log::Warning("AudioSource on '{}': PlayOneShot without a clip", NameOf(*this));
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}' is disabled and cannot play", NameOf(*this));
        return;
    }
    AudioSystem* system = System();
    State& s = state_.value;
    s.shots.push_back(Playback{shot, 0.0, std::max(0.0f, volumeScale), -1});
    // With no main clip playing the cached mix may be stale, so it is computed afresh. Unlike
    // Play, this leaves the paused flag alone: a shot added to a paused source waits with it.
    if (system && !s.main) {
        s.mix = ComputeMix(system->Context());
    }
    StartVoice(system, s.shots.back(), ShotMix(s.shots.back()));
}

bool AudioSource::isPlaying() const {
    const State& s = state_.value;
    return !s.paused && (s.main || !s.shots.empty());
}

float AudioSource::time() const {
    const State& s = state_.value;
    return static_cast<float>(s.main ? s.main->position : s.startTime);
}

void AudioSource::time(float seconds) {
    State& s = state_.value;
    double t = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    AudioClip* c = s.main ? s.main->clip.get() : clip.get();
    if (c && c->length() > 0.0f && t >= c->length()) {
        // For a 3 s clip, 7 s wraps to 1 s when looping and otherwise stops at 3 s, where the next
        // unpaused Advance ends the playback.
        t = loop ? std::fmod(t, static_cast<double>(c->length())) : c->length();
    }
    if (!s.main) {
        s.startTime = t;
        return;
    }
    s.main->position = t;
    if (AudioSystem* system = System(); system && s.main->voice >= 0) {
        system->backend().SeekVoice(s.main->voice, t);
    }
}

int AudioSource::voiceCount() const {
    const State& s = state_.value;
    return (s.main ? 1 : 0) + static_cast<int>(s.shots.size());
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClip* shot, Vector3 position, float volume) {
    if (!shot) {
        Log::Warning("PlayClipAtPoint without a clip");
        return nullptr;
    }
    if (!System()) {
        return nullptr;
    }
    AudioSource* source = System()->TakeSpareShot();
    if (source) {
        GameObject* go = source->gameObject();
        // Clearing the clip before the object is activated keeps playOnAwake from starting the
        // previous sound in OnEnable; the one start is the Play call below.
        source->ResetSettings();
        source->enabled(true);
        if (go->transform()->parent()) {
            go->transform()->SetParent(nullptr);
        }
        go->transform()->position(position);
        go->SetActive(true);
    } else {
        GameObject* go = GameObject::Create("One shot audio");
        go->transform()->position(position);
        source = go->AddComponent<AudioSource>();
    }
    source->clip = shot;
    source->spatialBlend = 1.0f;
    source->volume = volume;
    // Marks the object so that Advance hands it back through ShotEnded once its sound is over.
    source->state_.value.oneShotObject = true;
    source->Play();
    return source;
}

void AudioSource::PrepareClipsAtPoint(int count) {
    if (AudioSystem* system = System()) {
        system->ReserveShots(count);
    }
}

void AudioSource::ResetSettings() {
    clip = nullptr;
    loop = false;
    playOnAwake = true;
    volume = 1.0f;
    pitch = 1.0f;
    mute = false;
    spatialBlend = 0.0f;
    minDistance = 1.0f;
    maxDistance = 500.0f;
    rolloffMode = AudioRolloffMode::Logarithmic;
    dopplerLevel = 1.0f;
    followTimeScale = false;
    ignoreListenerPause = false;
}

// ---- lifecycle ------------------------------------------------------------------------------

void AudioSource::OnEnable() {
    // Forgets the old position, so that a move made while disabled is not taken for speed in the
    // next Sync.
    state_.value.hasLastPosition = false;
    if (AudioSystem* system = System()) {
        system->Register(this);
    }
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Comes before Unregister so that the voices are closed while their handles are still known;
    // Detach would only forget them.
    Stop();
    if (AudioSystem* system = System()) {
        system->Unregister(this);
    }
    state_.value.attached = false;
}

void AudioSource::Attach(AudioSystem& system) {
    State& s = state_.value;
    s.attached = true;
    s.mix = ComputeMix(system.Context());
    // Starts only playbacks without a voice, so none gets a second one, and starts them at their
    // current position rather than from the beginning.
    if (s.main && s.main->voice < 0) {
        StartVoice(&system, *s.main, s.mix);
    }
    for (Playback& p : s.shots) {
        if (p.voice < 0) {
            StartVoice(&system, p, ShotMix(p));
        }
    }
}

// Forgets the voice handles without calling StopVoice. The playbacks and their positions stay, so
// a later Attach can take them up again.
void AudioSource::Detach() {
    State& s = state_.value;
    s.attached = false;
    if (s.main) {
        s.main->voice = -1;
    }
    for (Playback& p : s.shots) {
        p.voice = -1;
    }
}

// ---- per frame ------------------------------------------------------------------------------

void AudioSource::Advance(AudioSystem& system, double seconds) {
    State& s = state_.value;
    if (s.main && (!s.main->clip || s.main->clip.get() != clip.get())) {
        StopMain(&system);  // the clip was unloaded or replaced
    }
    if (!s.mix.paused && s.mix.pitch > 0.0f) {
        // Uses the rate of the last computed mix, Doppler included: 0.02 s at a rate of 1.5 moves
        // the position by 0.03 s.
        double step = seconds * s.mix.pitch;
        if (s.main) {
            double length = s.main->clip->length();
            s.main->position += step;
            if (s.main->position >= length) {
                if (loop && length > 0.0) {
                    // Keeps the overshoot so that a loop doesn't drift: 2.03 s in a 2 s clip
                    // becomes 0.03 s.
                    s.main->position = std::fmod(s.main->position, length);
                } else {
                    StopMain(&system);
                }
            }
        }
        for (Playback& p : s.shots) {
            p.position += step;
        }
    }
    // Runs while paused too, so a shot whose clip is gone is still removed. The index moves on
    // only when nothing was erased, because erasing shifts the next shot into place.
    for (size_t i = 0; i < s.shots.size();) {
        Playback& p = s.shots[i];
        if (!p.clip || p.position >= p.clip->length()) {
            StopPlayback(&system, p);
            s.shots.erase(s.shots.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (s.oneShotObject && !s.main && s.shots.empty() && gameObject()) {
        // Cleared before the call so that the end is reported once per use.
        s.oneShotObject = false;
        system.ShotEnded(this);
    }
}

void AudioSource::Sync(AudioSystem& system, const MixContext& ctx, double frameSeconds) {
    State& s = state_.value;
    Vector3 position = transform()->position();
    // Speed is distance over frame time, 0.5 units in 0.02 s being 25 per second. It is set before
    // ComputeMix, which reads it for the Doppler shift.
    if (s.hasLastPosition && frameSeconds > 0.0) {
        s.velocity = (position - s.lastPosition) / static_cast<float>(frameSeconds);
        // Written as a negated "less than" so that a NaN speed also ends up as zero.
        if (!(s.velocity.magnitude() < kMaxTrackedSpeed)) {
            s.velocity = Vector3::zero();
        }
    } else {
        s.velocity = Vector3::zero();
    }
    s.lastPosition = position;
    s.hasLastPosition = true;
    s.mix = ComputeMix(ctx);
    PushMix(&system);
}

// Refreshes the mix without touching velocity or the last position, so it can run between two Sync
// calls without upsetting the speed measurement.
void AudioSource::Remix(AudioSystem& system, const MixContext& ctx) {
    state_.value.mix = ComputeMix(ctx);
    PushMix(&system);
}

VoiceParams AudioSource::ComputeMix(const MixContext& ctx) const {
    const State& s = state_.value;
    VoiceParams p;
    // Negative pitch becomes 0, which pauses the voice further down; NaN or infinity falls back to
    // the normal rate.
    float rate = std::isfinite(pitch) ? std::max(0.0f, pitch) : 1.0f;
    if (followTimeScale) {
        rate *= std::max(0.0f, ctx.timeScale);
    }
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * ctx.volume;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f && transform()) {
        Vector3 position = transform()->position();
        Vector3 offset = position - ctx.listenerPosition;
        float distance = offset.magnitude();
        float fade = DistanceGain(rolloffMode, minDistance, maxDistance, distance);
        // Blends between no fading and full fading: a fade of 0.2 at blend 0.5 gives 1 + (0.2 - 1)
        // * 0.5 = 0.6.
        gain *= 1.0f + (fade - 1.0f) * blend;
        p.direction = (ctx.listenerInverse * offset).normalized();
        float doppler = DopplerFactor(position, s.velocity, ctx.listenerPosition,
                                      ctx.listenerVelocity, dopplerLevel * blend);
        rate *= doppler;
    }
    // A NaN volume passes through clamp, so it is caught here and becomes silence.
    p.gain = std::isfinite(gain) ? gain : 0.0f;
    p.pitch = rate;
    p.loop = loop;
    // A zero rate counts as paused, so Advance stops the position together with the voice. The
    // listener's pause can be ignored per source, the source's own cannot.
    p.paused = s.paused || (ctx.paused && !ignoreListenerPause) || rate <= 0.0f;
    return p;
}

// Derives a shot's parameters from the source's cached mix, which must be current. A shot never
// loops, even on a looping source, or it would never end.
VoiceParams AudioSource::ShotMix(const Playback& shot) const {
    VoiceParams p = state_.value.mix;
    p.gain *= shot.volumeScale;
    p.loop = false;
    return p;
}

void AudioSource::PushMix(AudioSystem* system) {
    if (!system) {
        return;
    }
    State& s = state_.value;
    if (s.main && s.main->voice >= 0) {
        system->backend().UpdateVoice(s.main->voice, s.mix);
    }
    for (const Playback& p : s.shots) {
        if (p.voice >= 0) {
            system->backend().UpdateVoice(p.voice, ShotMix(p));
        }
    }
}

void AudioSource::StartVoice(AudioSystem* system, Playback& p, const VoiceParams& params) {
    if (!system || !p.clip || !state_.value.attached) {
        return;
    }
    // The backend may answer -1 when it has no voice left; the playback then advances without
    // sound.
    p.voice = system->backend().StartVoice(*p.clip, p.position, params);
}

// Without a system the handle is only forgotten. Resetting it to -1 keeps a later call from
// stopping a voice number that may belong to another sound by then.
void AudioSource::StopPlayback(AudioSystem* system, Playback& p) {
    if (system && p.voice >= 0) {
        system->backend().StopVoice(p.voice);
    }
    p.voice = -1;
}

void AudioSource::StopMain(AudioSystem* system) {
    State& s = state_.value;
    if (s.main) {
        StopPlayback(system, *s.main);
        s.main.reset();
    }
}

}  // namespace engine

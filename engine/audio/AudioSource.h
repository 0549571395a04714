// AudioSource: a component that plays a clip (and overlapping one-shots) from its object's
// position, in real time; it follows the time scale only when `followTimeScale` is set.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class AudioSystem;
struct MixContext;

/// How a 3D source fades with distance between minDistance and maxDistance.
enum class AudioRolloffMode {
    Logarithmic,  ///< minDistance / distance, held from maxDistance on
    Linear,       ///< full at minDistance, silent at maxDistance
};

class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    /// A copy (Instantiate) has the same settings and is not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Settings (scene-set).
    Ref<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;    ///< plays `clip` whenever the source becomes enabled
    float volume = 1.0f;        ///< 0..1
    float pitch = 1.0f;         ///< playback rate: 2 plays an octave higher and twice as fast
    bool mute = false;          ///< silent, but time goes on
    float spatialBlend = 0.0f;  ///< 0: 2D (no panning or distance), 1: fully 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1.0f;     ///< 0: no Doppler shift
    bool followTimeScale = false;  ///< rate × Time.timeScale; stands still at time scale 0
    bool ignoreListenerPause = false;

    /// Plays `clip` from `time` when stopped, from the start when playing or paused.
    void Play();
    /// Stops the clip and every one-shot; `time` goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `shot` once over whatever plays, at volume × volumeScale; `clip` stays as it is.
    void PlayOneShot(AudioClip* shot, float volumeScale = 1.0f);
    /// The clip or a one-shot is playing and not paused.
    bool isPlaying() const;
    /// Playback position of the clip in seconds.
    float time() const;
    void time(float seconds);

    /// Plays `shot` once at a world position from an object "One shot audio" of its own, which
    /// switches itself off when the sound has ended and is then reused by a later one-shot (so
    /// one-shots cost no new objects). Returns that source, valid while the sound plays; null
    /// when nothing can play (no clip, or no audio system in the current world).
    static AudioSource* PlayClipAtPoint(AudioClip* shot, Vector3 position, float volume = 1.0f);
    /// Makes sure `count` switched-off one-shot objects are waiting, so that as many
    /// PlayClipAtPoint sounds at once (a crash's bang over a contact's) create no objects then.
    static void PrepareClipsAtPoint(int count);

    /// What the output was last told for the clip: final gain, rate, direction, paused.
    const VoiceParams& mix() const { return state_.value.mix; }
    /// Number of sounds in flight (the clip and one-shots).
    int voiceCount() const;

    void OnEnable() override;
    void OnDisable() override;

    // Driven by the AudioSystem.
    /// `seconds` of real time passed: positions move on, finished sounds end.
    void Advance(AudioSystem& system, double seconds);
    /// Re-reads position and settings and passes them to the output.
    void Sync(AudioSystem& system, const MixContext& ctx, double frameSeconds);
    /// Passes a changed listener volume or pause on at once.
    void Remix(AudioSystem& system, const MixContext& ctx);
    /// The system takes this source on: starts output voices for what already plays.
    void Attach(AudioSystem& system);
    /// The system is going away: forget its voices, keep the state.
    void Detach();

private:
    struct Playback {
        Ref<AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        int voice = -1;
    };
    struct State {
        std::optional<Playback> main;
        std::vector<Playback> shots;
        bool paused = false;
        double startTime = 0.0;      ///< `time` set while stopped
        bool oneShotObject = false;  ///< PlayClipAtPoint's: switched off when it has ended
        bool attached = false;
        bool hasLastPosition = false;
        Vector3 lastPosition;
        Vector3 velocity;
        VoiceParams mix;
    };
    /// Playback state is never copied: a copy starts silent.
    struct FreshOnCopy {
        State value;
        FreshOnCopy() = default;
        FreshOnCopy(const FreshOnCopy&) {}
        FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
    };

    static AudioSystem* System();
    /// Every setting back to a new source's.
    void ResetSettings();
    VoiceParams ComputeMix(const MixContext& ctx) const;
    VoiceParams ShotMix(const Playback& shot) const;
    void StartVoice(AudioSystem* system, Playback& p, const VoiceParams& params);
    void StopPlayback(AudioSystem* system, Playback& p);
    void StopMain(AudioSystem* system);
    void PushMix(AudioSystem* system);

    FreshOnCopy state_;
};

}  // namespace engine

// SoundManager: the scene's player of background music and interface sounds. It adds its two
// sources (music and buttons) when it starts, registers them with the sound setting, and loads
// clips by name from its resource folder. A clip found once is kept by its name, so playing it
// again neither builds its path nor asks the resource cache; Preload takes that first load out
// of the moment a sound is first needed (a crash in the middle of a physics step).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "game/core/StringKeys.h"

class SoundManager : public engine::Behaviour {
public:
    /// The most recently started sound manager.
    static engine::Ref<SoundManager> Instance;
    static constexpr std::string_view STR_MUTE = "Mute";

    /// The sound-off setting as read when the component started.
    bool mute = false;
    engine::Ref<engine::AudioSource> btnAudioSource;
    engine::Ref<engine::AudioSource> musicAudioCSource;
    /// Resource folder of the clips (scene value).
    std::string ResDir;

    void Start() override;

    /// Loads a clip now (muted or not) so that playing it later loads nothing; false when the
    /// resource folder has no clip of that name.
    bool Preload(std::string_view name);

    /// A short interface sound on the button source; a new one cuts off the previous one.
    void PlayAudio(std::string_view name);
    /// A one-shot sound at a world position.
    void PlayAudio(std::string_view name, engine::Vector3 pos);
    /// Loads and starts background music; a missing clip keeps the previous one.
    void PlayBGM(std::string_view name);
    /// Plays the current music, or stops it when muted.
    void PlayBGM();
    /// Stops the music and drops its clip.
    void StopBGM();

    bool Mute() const { return mute; }
    /// Sets the flag; muting also stops the music.
    void Mute(bool value);
    float BGMVolume() const;
    void BGMVolume(float value);
    bool isBGMPlaying() const;

private:
    /// The clip of that name: the kept one, else loaded through the resource cache and kept.
    engine::AudioClip* Clip(std::string_view name);
    engine::AudioClip* LoadClip(std::string_view name) const;

    std::unordered_map<std::string, engine::Ref<engine::AudioClip>, StringKeyHash, std::equal_to<>>
        clips_;
    std::string clipsDir_;  ///< the ResDir the kept clips were found under
};

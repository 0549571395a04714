// SoundManager: the scene's player of background music and interface sounds. It adds its two
// sources (music and buttons) when it starts, registers them with the sound setting, and loads
// clips by name from its resource folder.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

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
    engine::AudioClip* LoadClip(std::string_view name) const;
};

/*
 * Plays music and button sounds through two audio sources that Start adds to its own object. Clips
 * are looked up by name in a local cache, then through ResManager. The mute field here decides
 * whether playback starts, separately from the mute flags on the sources.
 */
#include "game/core/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"

engine::Ref<SoundManager> SoundManager::Instance;

namespace {

void ReportMissingClip() {
    engine::Log::Error("路径存在错误");
}

}  // namespace

void SoundManager::Start() {
    Instance = this;
    auto* music = gameObject()->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    auto* button = gameObject()->AddComponent<engine::AudioSource>();
    button->playOnAwake = false;
    button->loop = false;
    button->volume = 1.0f;
    musicAudioCSource = music;
    btnAudioSource = button;
    // Registering both sources lets SetManager's SoundMute reach them. That call switches the
    // sources' own flags and leaves the mute field copied here as it is.
    if (SetManager::Instance) {
        SetManager::Instance->audioList.emplace_back(music);
        SetManager::Instance->audioList.emplace_back(button);
        mute = SetManager::Instance->set.mute;
    } else {
        engine::Log::Error("SoundManager: no SetManager yet; the sound setting does not reach it");
    }
    if (mute) {
        StopBGM();
    }
    // Also called when muted: the clip is then assigned but not started, so PlayBGM without a name
    // has something to play once mute is off.
    PlayBGM("music_muscle");
}

bool SoundManager::Preload(std::string_view name) {
    return Clip(name) != nullptr;
}

engine::AudioClip* SoundManager::Clip(std::string_view name) {
    // Clips are keyed by bare name, so the same name under another ResDir would hit the wrong
    // clip; a changed folder therefore empties the cache.
    if (clipsDir_ != ResDir) {
        clips_.clear();
        clipsDir_ = ResDir;
    }
    if (auto it = clips_.find(name); it != clips_.end()) {
        if (engine::AudioClip* kept = it->second.get()) {
            return kept;
        }
        clips_.erase(it);  // unloaded meanwhile
    }
    engine::AudioClip* clip = LoadClip(name);
    // Misses are not stored here, but ResManager remembers the path as null, so asking again does
    // not repeat the load.
    if (clip) {
        clips_.emplace(std::string(name), clip);
    }
    return clip;
}

engine::AudioClip* SoundManager::LoadClip(std::string_view name) const {
    if (!ResManager::Instance) {
        engine::Log::Error("SoundManager: no ResManager yet to load clips");
        return nullptr;
    }
    // With ResDir "Sound" and the name "click" the path is "Sound/click"; with an empty ResDir it
    // is just "click".
    std::string path = ResDir.empty() ? std::string(name) : ResDir + "/" + std::string(name);
    // ResManager may return a prefab for this path; the cast turns anything but an audio clip into
    // null, which callers treat as missing.
    return dynamic_cast<engine::AudioClip*>(ResManager::Instance->LoadPrefab(path));
}

void SoundManager::PlayAudio(std::string_view name) {
    if (mute) {
        return;
    }
    engine::AudioClip* clip = Clip(name);
    if (!clip) {
        ReportMissingClip();
        return;
    }
    if (engine::AudioSource* button = btnAudioSource.get()) {
        // All button sounds share this source, so a new one takes the place of the previous clip.
        button->clip = clip;
        button->Play();
    }
}

void SoundManager::PlayAudio(std::string_view name, engine::Vector3 pos) {
    if (mute) {
        return;
    }
    engine::AudioClip* clip = Clip(name);
    if (!clip) {
        ReportMissingClip();
        return;
    }
    engine::AudioSource::PlayClipAtPoint(clip, pos);
}

void SoundManager::PlayBGM(std::string_view name) {
    engine::AudioSource* music = musicAudioCSource.get();
    // If the clip is missing, the music source keeps its previous clip, and that is what plays
    // below when sound is on.
    if (engine::AudioClip* clip = Clip(name)) {
        if (music) {
            music->clip = clip;
        }
    } else {
        ReportMissingClip();
    }
    if (!mute && music) {
        music->Play();
    }
}

void SoundManager::PlayBGM() {
    engine::AudioSource* music = musicAudioCSource.get();
    if (!music || !music->clip) {
        return;
    }
    if (mute) {
        music->Stop();
    } else {
        music->Play();
    }
}

void SoundManager::StopBGM() {
    if (engine::AudioSource* music = musicAudioCSource.get()) {
        music->Stop();
        // Without a clip, PlayBGM without a name does nothing, so music needs a named PlayBGM to
        // start again.
        music->clip = nullptr;
    }
}

void SoundManager::Mute(bool value) {
    mute = value;
    if (value) {
        StopBGM();
    }
}

float SoundManager::BGMVolume() const {
    const engine::AudioSource* music = musicAudioCSource.get();
    return music ? music->volume : 0.0f;
}

void SoundManager::BGMVolume(float value) {
    if (engine::AudioSource* music = musicAudioCSource.get()) {
        music->volume = value;
    }
}

bool SoundManager::isBGMPlaying() const {
    const engine::AudioSource* music = musicAudioCSource.get();
    return music && music->isPlaying();
}

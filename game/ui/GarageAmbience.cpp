/*
 * Loads the showroom loop and plays it on an audio source added at run time. If there is no
 * resource manager, or the path yields no audio clip, it logs a warning and adds no source.
 */
#include "game/ui/GarageAmbience.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "game/core/SoundManager.h"

void GarageAmbience::Start() {
    const SoundManager* sounds = SoundManager::Instance.get();
    const std::string folder = sounds ? sounds->ResDir : std::string();
    // Folder "Sounds" and clip "room" give "Sounds/room"; with no sound manager or an empty folder
    // the clip name is the whole path.
    const std::string path = folder.empty() ? clip : folder + "/" + clip;
    auto* loop = ResManager::Instance
                     ? dynamic_cast<engine::AudioClip*>(ResManager::Instance->LoadPrefab(path))
                     : nullptr;
    if (!loop) {
        engine::Log::Warning("GarageAmbience: no clip '{}'; the showroom stays quiet", path);
        return;
    }
    auto* s = gameObject()->AddComponent<engine::AudioSource>();
    // Playback waits for the explicit Play below, when clip, volume and mute are in place.
    s->playOnAwake = false;
    s->loop = true;
    s->volume = volume;
    s->clip = loop;
    source = s;
    if (SetManager* settings = SetManager::Instance) {
        // Joining the list puts this source under the sound setting with the others; the next line
        // applies the setting as it stands now, before the first sound.
        settings->audioList.emplace_back(s);
        s->mute = settings->SoundMute();
    }
    s->Play();
}

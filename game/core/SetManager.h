// SetManager: the process-wide settings with what they switch: the audio sources that the sound
// setting mutes and the objects (rear-view cameras) that the mirror setting shows or hides.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Set.h"

class SetManager {
public:
    static SetManager* Instance;

    SetManager();
    ~SetManager();
    SetManager(const SetManager&) = delete;
    SetManager& operator=(const SetManager&) = delete;

    Set set;
    /// Sources muted by the sound setting; entries of unloaded scenes read null and are skipped.
    std::vector<engine::Ref<engine::AudioSource>> audioList;
    /// Objects shown by the mirror setting; entries of unloaded scenes are skipped.
    std::vector<engine::Ref<engine::GameObject>> mirrorList;

    bool SoundMute() const { return set.mute; }
    /// Stores the setting and mutes or unmutes every registered source.
    void SoundMute(bool value);
    bool UseMirrors() const { return set.UseMirrors(); }
    void UseMirrors(bool value) { set.UseMirrors(value); }
    /// Shows (b) or hides every registered mirror object; pass UseMirrors() to apply the setting.
    void SetUseMirrors(bool b);
};

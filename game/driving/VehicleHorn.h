// VehicleHorn: the horn of the keyboard controls. Its source is the audio source of the scene
// object "HornSource", looked up one frame after start (so that a car spawned in the same frame
// is there to be found).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/SingleMono.h"

class VehicleHorn : public SingleMono<VehicleHorn> {
public:
    static constexpr const char* kSourceName = "HornSource";

    engine::Ref<engine::AudioSource> hornSource;
    /// The horn's clip (scene); given to a source that has none.
    engine::Ref<engine::AudioClip> horn;

    void Start() override;

    /// Starts the horn unless it sounds already.
    void HornOn();
    /// Stops the horn if it sounds.
    void HornOff();

private:
    engine::Routine FindSource();
};

// AudioTypes: registers the audio layer at start-up: the AudioClip loader for .wav and .ogg
// resources, and the AudioSource and AudioListener components with their scene-set fields.
#pragma once

namespace engine {

void RegisterAudioTypes();

}  // namespace engine

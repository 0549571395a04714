/*
 * Connects the audio classes to the engine's resource loading and reflection. RegisterAudioTypes
 * hands LoadClip to Resources for the two sound file extensions, then describes the rolloff enum
 * and both components by name. LoadClip later runs for each such asset and returns an empty result
 * when the file cannot be loaded.
 */
#include "engine/audio/AudioTypes.h"

#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

LoadedAsset LoadClip(World&, const std::string& fullPath, const std::string& resourcePath) {
    // Errors name the resource path; the clip itself is named after its file, as scenes expect.
    std::unique_ptr<AudioClip> clip = AudioClip::LoadFile(resourcePath, fullPath);
    if (!clip) {
        return {};
    }
    size_t slash = resourcePath.find_last_of('/');
    // "sounds/door.wav" gives the name "door.wav"; a path without a slash is used whole.
    clip->name(slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1));
    // Taken before the move below, which leaves `clip` empty.
    Object* raw = clip.get();
    return LoadedAsset{std::move(clip), raw};
}

}  // namespace

void RegisterAudioTypes() {
    static std::once_flag loaderOnce;
    // Repeated calls of RegisterAudioTypes add the loader only once; the enum and component
    // registrations below run on each call.
    std::call_once(loaderOnce, [] {
        Resources::RegisterLoader(typeid(AudioClip), {".wav", ".ogg"}, LoadClip);
    });
    RegisterEnum<AudioRolloffMode>(
        {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}});
    Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("dopplerLevel", &AudioSource::dopplerLevel)
        .Field("followTimeScale", &AudioSource::followTimeScale)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    Register<AudioListener>("AudioListener");
}

}  // namespace engine

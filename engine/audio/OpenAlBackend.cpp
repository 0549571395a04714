/*
 * Plays voices through OpenAL, either on the default device or on a loopback device whose mix
 * Advance pulls and writes to a wave file. A voice is an index into a list of OpenAL sources that
 * grows on demand and whose free slots are reused. A clip's samples are uploaded once and shared
 * by its voices, with a count of users. Distance and Doppler are already worked into the
 * VoiceParams that arrive here. OpenAL calls act on the current context, so the public methods
 * that make them call MakeCurrent first, and the helpers rely on their caller for it.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibraryLog.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRenderChunk = 4096;  // frames per alcRenderSamplesSOFT call
constexpr float kMaxPitch = 8.0f;

void ApplyParams(ALuint source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, std::max(0.0f, p.gain));
    alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.0f, kMaxPitch));
    // The engine is left-handed with +Z forward; OpenAL looks down -Z.
    alSource3f(source, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

void SetUpContext() {
    // Attenuation and Doppler are computed per source by the audio system.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
}

}  // namespace

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(std::string& why, bool libraryLogs) {
    ALCdevice* device = nullptr;
    if (libraryLogs) {
        device = alcOpenDevice(nullptr);
    } else {
        AlsaErrorsMuted quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        why = "no audio output device";
        return nullptr;
    }
    const ALCchar* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // OpenAL Soft's null output mixes into nothing: the silent backend does that cheaper.
    if (deviceName && std::strcmp(deviceName, "No Output") == 0) {
        alcCloseDevice(device);
        why = "only OpenAL's null output is available";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        why = "cannot create an OpenAL context";
        return nullptr;
    }
    // From here on the backend owns device and context, and its destructor closes them; the
    // failure paths above had to do so by hand.
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, false));
    backend->MakeCurrent();
    SetUpContext();
    return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenWaveFile(const std::string& path, int frequency,
                                                           std::string& why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        why = "OpenAL has no loopback device";
        return nullptr;
    }
    // Extension functions are not linked directly but looked up by name at run time, so each
    // pointer has to be tested before use.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !supported || !render) {
        why = "OpenAL's loopback functions are missing";
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        why = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    // The format is asked for before the context is created, so that an unsupported sample rate
    // can be reported by its number.
    if (!supported(device, frequency, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(device);
        why = "OpenAL cannot mix 16-bit stereo at " + std::to_string(frequency) + " Hz";
        return nullptr;
    }
    // Plain stereo panning (no HRTF) so a rendered file is the same on every machine.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            frequency,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        why = "cannot create an OpenAL loopback context";
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, true));
    // Kept as a plain pointer and cast back to the function type in Advance.
    backend->render_ = reinterpret_cast<void*>(render);
    backend->frequency_ = frequency;
    // No explicit clean-up on failure: `backend` goes out of scope and its destructor releases
    // context and device.
    if (!backend->writer_.Open(path, 2, frequency)) {
        why = "cannot write " + path;
        return nullptr;
    }
    backend->MakeCurrent();
    SetUpContext();
    return backend;
}

// The order matters. Sources let go of their buffers first, because OpenAL refuses to delete a
// buffer that a source still uses. The context then has to stop being current before it is
// destroyed, and the device is closed after its context.
OpenAlBackend::~OpenAlBackend() {
    MakeCurrent();
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [id, b] : buffers_) {
        alDeleteBuffers(1, &b.id);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    writer_.Close();
}

void OpenAlBackend::MakeCurrent() {
    // Each world has its own context; OpenAL's current context is process-wide.
    if (alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
}

// Finds or uploads the samples of a clip, keyed by instance ID. Returns 0 on failure and remembers
// nothing, so the next start of that clip tries again. The user count is left to StartVoice.
ALuint OpenAlBackend::BufferFor(const AudioClip& clip) {
    auto it = buffers_.find(clip.GetInstanceID());
    if (it != buffers_.end()) {
        return it->second.id;
    }
    ALuint id = 0;
    // Clears an error left by earlier calls, so that the check below sees only this one's.
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& data = clip.data();
    // The size is in bytes: one second of 16-bit mono at 44100 Hz is 44100 × 2 = 88200.
    alBufferData(id, format, data.data(), static_cast<ALsizei>(data.size() * sizeof(data[0])),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Error("Audio: OpenAL refused the samples of clip '{}'", clip.name());
        return 0;
    }
    Buffer b;
    b.clip = const_cast<AudioClip*>(&clip);
    b.id = id;
    buffers_.emplace(clip.GetInstanceID(), std::move(b));
    return id;
}

// Returns the index by which the caller steers the voice, or -1 when it cannot start; the other
// voice methods ignore -1. Slots are never removed, so an index stays put, but after StopVoice it
// may be given to another sound and must not be used again.
int OpenAlBackend::StartVoice(const AudioClip& clip, double offset, const VoiceParams& params) {
    MakeCurrent();
    ALuint buffer = BufferFor(clip);
    if (!buffer) {
        return -1;
    }
    int index = -1;
    for (size_t i = 0; i < voices_.size(); ++i) {
        // A negative `clipId` marks a free slot, whose OpenAL source is reused.
        if (voices_[i].clipId < 0) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        Voice v;
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            return -1;  // every OpenAL source is busy: this playback stays silent
        }
        // Relative to the listener, so that the position set by ApplyParams acts as a direction.
        // These two settings stay with the source when its slot is reused.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
        voices_.push_back(v);
        index = static_cast<int>(voices_.size()) - 1;
    }
    Voice& v = voices_[static_cast<size_t>(index)];
    v.clipId = clip.GetInstanceID();
    v.paused = params.paused;
    // BufferFor has just made sure the entry exists; the count keeps the buffer alive even if the
    // clip is destroyed while it plays.
    ++buffers_[v.clipId].users;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyParams(v.source, params);
    // Set once the buffer is attached, since the offset refers to its samples; playback then
    // begins there.
    alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(std::max(0.0, offset)));
    alSourcePlay(v.source);
    // Played first because OpenAL only pauses a playing source; UpdateVoice later resumes only
    // from AL_PAUSED.
    if (params.paused) {
        alSourcePause(v.source);
    }
    return index;
}

void OpenAlBackend::UpdateVoice(int voice, const VoiceParams& params) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) {
        return;
    }
    MakeCurrent();
    Voice& v = voices_[static_cast<size_t>(voice)];
    ApplyParams(v.source, params);
    if (params.paused != v.paused) {
        ALint state = AL_STOPPED;
        // The real state decides, not just the flag: a sound that has run out is AL_STOPPED, and
        // playing it on resume would start it over.
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (params.paused && state == AL_PLAYING) {
            alSourcePause(v.source);
        } else if (!params.paused && state == AL_PAUSED) {
            alSourcePlay(v.source);
        }
        v.paused = params.paused;
    }
}

void OpenAlBackend::SeekVoice(int voice, double offset) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) {
        return;
    }
    MakeCurrent();
    alSourcef(voices_[static_cast<size_t>(voice)].source, AL_SEC_OFFSET,
              static_cast<float>(std::max(0.0, offset)));
}

void OpenAlBackend::StopVoice(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) {
        return;
    }
    MakeCurrent();
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (v.clipId < 0) {
        return;
    }
    alSourceStop(v.source);
    // Detaches the buffer, which could not be deleted otherwise.
    alSourcei(v.source, AL_BUFFER, 0);
    auto it = buffers_.find(v.clipId);
    if (it != buffers_.end()) {
        // The buffer itself stays for the clip's next playback; ReleaseUnusedBuffers decides when
        // it goes.
        --it->second.users;
    }
    v.clipId = -1;
    v.paused = false;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Both must hold: a living clip may be played again, and a voice may still be sounding
        // after its clip is gone.
        if (!it->second.clip && it->second.users <= 0) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Frees buffers nobody needs and, for a wave file, renders as much sound as time has passed. A
// real device plays on by itself, so nothing more happens there.
void OpenAlBackend::Advance(double seconds) {
    MakeCurrent();
    ReleaseUnusedBuffers();
    if (!loopback_ || seconds <= 0.0) {
        return;
    }
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_);
    pendingFrames_ += seconds * frequency_;
    auto frames = static_cast<long long>(std::floor(pendingFrames_));
    // The fraction of a frame is carried over, so rounding does not add up to drift. At 44100 Hz,
    // 0.0101 s is 445.41 frames: 445 are rendered now and 0.41 waits for the next call.
    pendingFrames_ -= static_cast<double>(frames);
    mixBuffer_.resize(static_cast<size_t>(kRenderChunk) * 2);
    long long sinceFlush = 0;
    while (frames > 0) {
        // A long step is split to fit the mix buffer: 10000 frames go out as 4096, 4096 and 1808.
        int n = static_cast<int>(std::min<long long>(frames, kRenderChunk));
        render(device_, mixBuffer_.data(), n);
        // Two samples per frame, left and right.
        writer_.Write(mixBuffer_.data(), static_cast<size_t>(n) * 2);
        frames -= n;
        sinceFlush += n;
    }
    // Counts rendered frames down and flushes at zero; restarting at `frequency_` spaces the
    // flushes about one second of sound apart.
    flushCountdown_ -= sinceFlush;
    if (flushCountdown_ <= 0) {
        writer_.Flush();
        flushCountdown_ = frequency_;
    }
}

void OpenAlBackend::Flush() {
    writer_.Flush();
}

}  // namespace engine

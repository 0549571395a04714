/*
 * Runs one world's audio in two steps per frame. BeginFrame measures the real time since the last
 * frame, moves the output and then the registered sources on by it, and retires one-shot objects
 * that have ended. EndFrame takes the listener's position and velocity and has the sources pass
 * their mix to the output, using the same step length. Changes of master volume or pause go out at
 * once through Remix. Sources and listeners are held as raw pointers, so they must leave their
 * lists before they are destroyed; one-shot objects are held through Ref and checked before use.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(backend ? std::move(backend) : MakeSilentBackend()) {
    // Starts the clock here, so that the first frame's step does not include the time before the
    // audio came up.
    lastRealtime_ = world_.time().realtime;
    world_.AddSystem(this);
    world_.SetService<AudioSystem>(this);
    // Objects made before the audio came up join now, with whatever they already play.
    world_.ForEachObject([this](GameObject& go) {
        for (AudioListener* l : go.GetComponents<AudioListener>()) {
            if (l->isActiveAndEnabled()) {
                AddListener(l);
            }
        }
        for (AudioSource* s : go.GetComponents<AudioSource>()) {
            if (s->isActiveAndEnabled()) {
                Register(s);
            }
        }
    });
}

AudioSystem::~AudioSystem() {
    // Sources have to forget their voices while the output that owns those voices still exists.
    WorldEnding();
    backend_.reset();
}

void AudioSystem::WorldEnding() {
    // Runs when the world ends and again from the destructor; the second call must not touch the
    // world.
    if (worldEnded_) {
        return;
    }
    worldEnded_ = true;
    for (AudioSource* s : sources_) {
        s->Detach();
    }
    sources_.clear();
    listeners_.clear();
    world_.RemoveSystem(this);
    // Another system may have taken over the service since, and its entry has to stay.
    if (world_.GetService<AudioSystem>() == this) {
        world_.SetService<AudioSystem>(nullptr);
    }
}

bool AudioSystem::silent() const {
    return std::strcmp(backend_->name(), "silent") == 0;
}

void AudioSystem::listenerVolume(float v) {
    // NaN and infinity become full volume; finite values are clamped, so 1.5 becomes 1.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    Remix();
}

void AudioSystem::listenerPaused(bool on) {
    paused_ = on;
    Remix();
}

void AudioSystem::Remix() {
    MixContext ctx = Context();
    for (size_t i = 0; i < sources_.size(); ++i) {
        sources_[i]->Remix(*this, ctx);
    }
}

AudioListener* AudioSystem::activeListener() const {
    return listeners_.empty() ? nullptr : listeners_.back();
}

void AudioSystem::Flush() {
    backend_->Flush();
}

MixContext AudioSystem::Context() const {
    // Position, rotation and velocity are those of the last UpdateListener; the remaining values
    // are read now, which lets Remix work between frames.
    MixContext ctx = listener_;
    ctx.volume = volume_;
    ctx.paused = paused_;
    ctx.timeScale = world_.time().timeScale;
    return ctx;
}

void AudioSystem::Register(AudioSource* source) {
    // A source is listed once however often it registers, or each frame would move it on twice.
    // Attach is still called each time.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.push_back(source);
    }
    source->Attach(*this);
}

void AudioSystem::Unregister(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::ShotEnded(AudioSource* source) {
    endedShots_.emplace_back(source);
}

AudioSource* AudioSystem::TakeSpareShot() {
    while (!spareShots_.empty()) {
        AudioSource* source = spareShots_.back().get();
        // Taken off the list before the test, so a destroyed or switched-on object is dropped for
        // good.
        spareShots_.pop_back();
        if (source && !source->gameObject()->activeSelf()) {
            return source;  // not destroyed with its scene, nor switched on by someone else
        }
    }
    return nullptr;
}

// Counts only the spares that TakeSpareShot would accept: with one usable and `count` 3, two are
// created.
void AudioSystem::ReserveShots(int count) {
    int waiting = 0;
    for (const Ref<AudioSource>& spare : spareShots_) {
        const AudioSource* source = spare.get();
        waiting += source && !source->gameObject()->activeSelf() ? 1 : 0;
    }
    for (; waiting < count; ++waiting) {
        GameObject* go = GameObject::Create("One shot audio");
        auto* source = go->AddComponent<AudioSource>();
        go->SetActive(false);
        spareShots_.emplace_back(source);
    }
    // Room on the source list for all of them playing at once.
    sources_.reserve(sources_.size() + static_cast<size_t>(std::max(count, 0)));
}

void AudioSystem::AddListener(AudioListener* listener) {
    // Enabling a listener again moves it to the back, where activeListener looks, and leaves no
    // duplicate.
    RemoveListener(listener);
    listeners_.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void AudioSystem::BeginFrame() {
    // Audio runs on real time: the time scale never slows what plays.
    double now = world_.time().realtime;
    // A clock that steps back counts as no time passed, never as negative time.
    frameSeconds_ = std::max(0.0, now - lastRealtime_);
    lastRealtime_ = now;
    backend_->Advance(frameSeconds_);
    for (size_t i = 0; i < sources_.size(); ++i) {
        sources_[i]->Advance(*this, frameSeconds_);
    }
    // Switching an object off takes its source off the list walked above, so only now.
    for (const Ref<AudioSource>& ended : endedShots_) {
        if (AudioSource* source = ended.get()) {
            // A waiting spare should not go on referring to the clip it last played.
            source->clip = nullptr;
            source->gameObject()->SetActive(false);
            spareShots_.push_back(ended);
        }
    }
    endedShots_.clear();
}

void AudioSystem::EndFrame() {
    UpdateListener(frameSeconds_);
    MixContext ctx = Context();
    for (size_t i = 0; i < sources_.size(); ++i) {
        sources_[i]->Sync(*this, ctx, frameSeconds_);
    }
}

void AudioSystem::UpdateListener(double frameSeconds) {
    AudioListener* l = activeListener();
    if (!l || !l->transform()) {
        listener_.listenerPosition = Vector3::zero();
        listener_.listenerInverse = Quaternion::identity();
        listener_.listenerVelocity = Vector3::zero();
        // With no previous listener on record, the next one starts at zero velocity instead of a
        // leap from the origin.
        lastListener_ = nullptr;
        return;
    }
    Vector3 position = l->transform()->position();
    // After a switch of listeners, the gap between the two would otherwise read as speed.
    bool same = lastListener_.get() == l;
    listener_.listenerVelocity =
        same && frameSeconds > 0.0
            ? (position - listener_.listenerPosition) / static_cast<float>(frameSeconds)
            : Vector3::zero();
    // The limit is 343.3 × 0.9, about 309 m/s, or some 5 m in a frame of 1/60 s. Written as a
    // negated "less than" so that a NaN velocity is dropped too.
    if (!(listener_.listenerVelocity.magnitude() < kSpeedOfSound * 0.9f)) {
        listener_.listenerVelocity = Vector3::zero();  // a jump, not motion
    }
    listener_.listenerPosition = position;
    listener_.listenerInverse = Quaternion::Inverse(l->transform()->rotation());
    lastListener_ = l;
}

std::unique_ptr<AudioSystem> InstallAudio(World& world, AudioOptions options) {
    std::unique_ptr<AudioBackend> backend;
    std::string why;
    switch (options.output) {
        case AudioOutput::None:
            break;
        case AudioOutput::Device:
            backend = OpenAlBackend::OpenDevice(why, options.libraryLogs);
            if (!backend) {
                Log::Info("Audio: {}; sounds play silently", why);
            }
            break;
        case AudioOutput::WaveFile:
            backend = OpenAlBackend::OpenWaveFile(options.waveFile, options.sampleRate, why);
            if (!backend) {
                Log::Error("Audio: cannot mix into '{}' ({}); sounds play silently",
                           options.waveFile, why);
            }
            break;
    }
    // Reached with no backend both when None was chosen and when the chosen output failed to open.
    if (!backend) {
        backend = MakeSilentBackend();
    }
    return std::make_unique<AudioSystem>(world, std::move(backend));
}

}  // namespace engine

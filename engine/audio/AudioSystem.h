// AudioSystem: the audio of one world and its AudioSystem service: owns the output, moves sources
// on in real time and mixes them as the listener hears them. Destroy it before its world.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

enum class AudioOutput {
    Device,    ///< the default output device; the silent backend when there is none
    None,      ///< silent backend (tests, --headless): every state kept, nothing heard
    WaveFile,  ///< OpenAL's mix rendered into `waveFile` as 16-bit stereo, frame by frame
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    std::string waveFile;    ///< for WaveFile
    int sampleRate = 44100;  ///< for WaveFile
    /// Let the sound libraries' own lines through while the device is probed (--verbose).
    bool libraryLogs = false;
};

/// The listener's side of a frame's mix, shared by every source.
struct MixContext {
    Vector3 listenerPosition;
    Quaternion listenerInverse = Quaternion::identity();  ///< world → listener frame
    Vector3 listenerVelocity;
    float volume = 1.0f;
    bool paused = false;
    float timeScale = 1.0f;
};

class AudioSystem final : public EngineSystem {
public:
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// "silent", "device" or "wave".
    const char* backendName() const { return backend_->name(); }
    bool silent() const;

    /// Master volume (AudioListener::volume) and global pause (AudioListener::pause).
    float listenerVolume() const { return volume_; }
    void listenerVolume(float v);
    bool listenerPaused() const { return paused_; }
    void listenerPaused(bool on);

    /// The listener the mix is heard from: the most recently enabled one; null for none
    /// (the world origin, looking down +Z).
    AudioListener* activeListener() const;
    const std::vector<AudioSource*>& sources() const { return sources_; }
    /// Writes out a file output's header so far.
    void Flush();

    void BeginFrame() override;
    void EndFrame() override;
    void WorldEnding() override;

    // For the components.
    AudioBackend& backend() { return *backend_; }
    /// The listener's state now (time scale, volume and pause read fresh).
    MixContext Context() const;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    /// A one-shot object (PlayClipAtPoint) whose sound ended: switched off once this frame's
    /// sources have moved on, then kept for the next one-shot.
    void ShotEnded(AudioSource* source);
    /// A switched-off one-shot object to play the next one-shot from; null when there is none.
    AudioSource* TakeSpareShot();
    /// Creates switched-off one-shot objects until `count` are waiting.
    void ReserveShots(int count);

private:
    void UpdateListener(double frameSeconds);
    void Remix();

    World& world_;
    bool worldEnded_ = false;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<Ref<AudioSource>> endedShots_;
    std::vector<Ref<AudioSource>> spareShots_;
    MixContext listener_;
    Ref<AudioListener> lastListener_;
    float volume_ = 1.0f;
    bool paused_ = false;
    double lastRealtime_ = 0.0;
    double frameSeconds_ = 0.0;
};

/// Creates the audio of `world` with the chosen output, falling back to the silent backend
/// (with one log line) when that output cannot start.
std::unique_ptr<AudioSystem> InstallAudio(World& world, AudioOptions options = {});

}  // namespace engine

// InputManager: the input of one world. Once per frame, before anything else reads input, it
// plays the due events of a recorded script, applies the queued device events, lets the key
// bindings press named on-screen buttons and tilt the device, and moves the axes on. Install it
// with InstallInput; it publishes itself as the world's InputManager service. Destroy it
// before its world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/input/ButtonLocator.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/SdlForward.h"

namespace engine {

class World;

struct InputOptions {
    /// The key-binding table; empty: <assets>/Input/KeyBindings.json of the world.
    std::string bindingsFile;
    /// False: keys are only keys (no button presses, no tilt).
    bool keyBindings = true;
};

class InputManager final : public EngineSystem {
public:
    InputManager(World& world, InputOptions options = {});
    ~InputManager() override;
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }
    KeyBindings& keyBindings() { return bindings_; }

    /// One SDL event from the window (any time between frames).
    void ProcessEvent(const SDL_Event& event);
    /// Reads the device's accelerometer from now on, when SDL has one (windowed runs).
    bool OpenAccelerometer() { return desktop_.OpenAccelerometer(); }

    /// Loads a script and plays it from this moment; false (logged) if it cannot be read.
    bool PlayScript(const std::string& path);
    void PlayScript(InputScript script);
    const InputScriptPlayer& scriptPlayer() const { return player_; }

    /// How named buttons are found on screen (the UI installs this).
    void SetButtonLocator(ButtonLocator locator) { locator_ = std::move(locator); }
    const ButtonLocator& buttonLocator() const { return locator_; }

    /// Brings input up to this frame; later calls in the same frame do nothing, so systems
    /// that read input at the start of the frame can call it whatever their order.
    void EnsureFrame();

    void BeginFrame() override { EnsureFrame(); }
    void BeforeSceneUnload() override;
    void WorldEnding() override;

private:
    World& world_;
    bool worldEnded_ = false;
    InputState state_;
    DesktopInput desktop_;
    KeyBindings bindings_;
    InputScriptPlayer player_;
    ButtonLocator locator_;
    std::int64_t frame_ = -1;
};

/// Creates the input of `world`, registers it as a frame system and as the InputManager
/// service, and returns it; the caller owns it.
std::unique_ptr<InputManager> InstallInput(World& world, InputOptions options = {});

}  // namespace engine

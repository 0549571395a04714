/*
 * Runs one world's input through a fixed sequence per frame and ties its registration to that
 * world. Window events, scripts and key bindings all feed the same InputState, and the frame count
 * decides when it moves on. The world's ending and the destructor share one teardown.
 */
#include "engine/input/InputManager.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace engine {

InputManager::InputManager(World& world, InputOptions options) : world_(world), desktop_(state_) {
    if (options.keyBindings) {
        std::string path = options.bindingsFile.empty()
                               ? world.assetsDir() + "/Input/KeyBindings.json"
                               : options.bindingsFile;
        bindings_ = KeyBindings::Load(path);
    }
}

void InputManager::ProcessEvent(const SDL_Event& event) {
    desktop_.ProcessEvent(event);
}

InputManager::~InputManager() {
    WorldEnding();
}

void InputManager::WorldEnding() {
    // The destructor calls this again after the world has ended; the flag keeps that call from
    // touching the world.
    if (worldEnded_) {
        return;
    }
    worldEnded_ = true;
    world_.RemoveSystem(this);
    // Another manager may hold the service by now, so only this one's own entry is cleared.
    if (world_.GetService<InputManager>() == this) {
        world_.SetService<InputManager>(nullptr);
    }
}

bool InputManager::PlayScript(const std::string& path) {
    auto script = InputScript::Load(path);
    if (!script) {
        return false;
    }
    PlayScript(std::move(*script));
    return true;
}

void InputManager::PlayScript(InputScript script) {
    // A script started at 10 s plays its t = 1.5 event at 11.5 s.
    player_.Start(std::move(script), world_.time().realtime);
}

void InputManager::EnsureFrame() {
    const TimeState& t = world_.time();
    if (frame_ == t.frameCount) {
        return;
    }
    frame_ = t.frameCount;
    const float dt = t.unscaledDeltaTime;
    const int w = Screen::width();
    const int h = Screen::height();
    // Set before events are applied, because new touches are checked against this size.
    state_.screenSize(w, h);
    state_.StartFrame(dt);
    player_.Update(t.realtime, state_, locator_, w, h);
    state_.ApplyQueued();
    // Keys of this frame press their buttons in this same frame.
    bindings_.Update(state_, locator_, dt);
    state_.ApplyQueued();
    state_.UpdateAxes(dt);
}

void InputManager::BeforeSceneUnload() {
    // The buttons a held key pressed go away with the scene; a new key press finds new ones.
    bindings_.ReleaseAll(state_);
}

std::unique_ptr<InputManager> InstallInput(World& world, InputOptions options) {
    auto input = std::make_unique<InputManager>(world, std::move(options));
    world.AddSystem(input.get());
    world.SetService<InputManager>(input.get());
    return input;
}

}  // namespace engine

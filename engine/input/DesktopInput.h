// DesktopInput: turns the window's SDL events into input events — the left mouse button is
// touch 0, fingers of a touch screen are touches 1..9, keys are keys, and an accelerometer is
// read when SDL offers one.
#pragma once

#include <array>

#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/SdlForward.h"

namespace engine {

class InputState;

class DesktopInput {
public:
    static constexpr int kMouseTouchId = 0;

    explicit DesktopInput(InputState& state) : state_(state) {}
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void ProcessEvent(const SDL_Event& event);
    /// Opens the first accelerometer SDL reports; false (and the keyboard tilt alone) without.
    bool OpenAccelerometer();
    bool hasAccelerometer() const { return sensor_ != nullptr; }

    /// The SDL key of a scancode, None for keys the engine does not name.
    static KeyCode FromScancode(int scancode);

private:
    /// Window coordinates (origin top-left, window points) to screen pixels (origin bottom-left).
    Vector2 ToScreen(unsigned int windowId, float x, float y) const;
    int FingerSlot(long long fingerId, bool create);
    void ReleaseEverything();

    InputState& state_;
    SDL_Sensor* sensor_ = nullptr;
    bool sensorSubsystem_ = false;
    bool mouseDown_ = false;
    std::array<long long, 9> fingers_{};
    std::array<bool, 9> fingerUsed_{};
};

}  // namespace engine

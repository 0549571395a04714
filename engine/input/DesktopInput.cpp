/*
 * Translates SDL events into queued engine input, with ProcessEvent as the entry point and state_
 * as the destination. Positions are converted to pixels with a bottom-left origin before they are
 * queued. The left mouse button doubles as a touch, tracked by mouseDown_, while fingers_ and
 * fingerUsed_ map SDL finger ids to small touch ids. Losing focus ends whatever is held through
 * ReleaseEverything. Sensor events are ignored until OpenAccelerometer has opened a device.
 */
#include "engine/input/DesktopInput.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/Screen.h"

namespace engine {

DesktopInput::~DesktopInput() {
    // The sensor is closed before its subsystem is shut down, because the handle belongs to that
    // subsystem.
    if (sensor_) {
        SDL_SensorClose(sensor_);
    }
    // Set only when this object started the subsystem, so one started elsewhere is left running.
    if (sensorSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

bool DesktopInput::OpenAccelerometer() {
    // A repeated call keeps the open sensor instead of opening a second handle.
    if (sensor_) {
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_SENSOR)) {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
            Log::Debug("Input: no sensor support ({}); keys tilt the device", SDL_GetError());
            return false;
        }
        sensorSubsystem_ = true;
    }
    // Takes the first accelerometer that opens; one that fails to open is passed over and the
    // search goes on.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) {
                Log::Info("Input: reading the accelerometer '{}'", SDL_SensorGetDeviceName(i));
                return true;
            }
        }
    }
    Log::Debug("Input: no accelerometer; keys tilt the device");
    return false;
}

Vector2 DesktopInput::ToScreen(unsigned int windowId, float x, float y) const {
    // The scale stays 1 when the window is unknown or has no size, which also avoids a division by
    // zero.
    float sx = 1.0f;
    float sy = 1.0f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
        }
    }
    // SDL measures y down from the top. In an 800x600 window on a 1600x1200 screen, (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100).
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

// Returns the slot that holds this finger. With create set, an unknown finger takes the lowest
// free slot; the result is -1 when it is unknown and create is false, or when every slot is taken.
int DesktopInput::FingerSlot(long long fingerId, bool create) {
    // Existing slots are searched first, so a repeated down for the same finger can't occupy two.
    // The used flag must be checked as well, since a freed slot keeps its old id.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerUsed_[i] && fingers_[i] == fingerId) {
            return static_cast<int>(i);
        }
    }
    if (!create) {
        return -1;
    }
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Queues a release for keys reported as held and for every mouse button, then cancels open
// touches. The local flags are cleared too, so that later events start from a clean state.
void DesktopInput::ReleaseEverything() {
    for (int k = 1; k < kKeyCodeCount; ++k) {
        if (state_.GetKey(static_cast<KeyCode>(k))) {
            state_.QueueKey(static_cast<KeyCode>(k), false);
        }
    }
    for (int b = 0; b < InputState::kMouseButtons; ++b) {
        state_.QueueMouseButton(b, false);
    }
    if (mouseDown_) {
        // A cancel, not an up, keeps this distinct from a real release. With mouseDown_ cleared, a
        // late button-up no longer produces a touch up.
        state_.Queue({InputEventType::TouchCancel, kMouseTouchId, KeyCode::None, false, {}, {}});
        mouseDown_ = false;
    }
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerUsed_[i]) {
            state_.Queue({InputEventType::TouchCancel,
                          static_cast<int>(i) + 1,
                          KeyCode::None,
                          false,
                          {},
                          {}});
            // Until this finger goes down again, its motion and up events find no slot and are
            // dropped.
            fingerUsed_[i] = false;
        }
    }
}

void DesktopInput::ProcessEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key queues a single down.
            if (e.key.repeat) {
                return;
            }
            KeyCode k = FromScancode(e.key.keysym.scancode);
            if (k != KeyCode::None) {
                state_.QueueKey(k, e.type == SDL_KEYDOWN);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return;  // SDL's copy of a finger; the finger itself is handled below
            }
            Vector2 p = ToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                 static_cast<float>(e.motion.y));
            state_.QueueMouseMove(p);
            // The touch moves only while the left button is held; plain hovering moves just the
            // mouse.
            if (mouseDown_) {
                state_.QueueTouchMove(kMouseTouchId, p);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Without this a finger would be counted twice, once as itself and once as a mouse
            // press.
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Maps left, right and middle to 0, 1 and 2. SDL numbers middle before right, so its
            // value can't simply be shifted. Other buttons are ignored.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0) {
                return;
            }
            Vector2 p = ToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                 static_cast<float>(e.button.y));
            // The position is queued ahead of the button, so the press follows the move to where
            // it happened.
            state_.QueueMouseMove(p);
            state_.QueueMouseButton(button, down);
            // Comparing with mouseDown_ keeps touch downs and ups paired: a second down, or an up
            // without a down, queues no touch.
            if (button == 0 && down != mouseDown_) {
                mouseDown_ = down;
                if (down) {
                    state_.QueueTouchDown(kMouseTouchId, p);
                } else {
                    state_.QueueTouchUp(kMouseTouchId, p);
                }
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            // SDL reports flipped scrolling with opposite signs; multiplying by -1 turns it back.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state_.QueueScroll(
                {static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down event may claim a slot. Motion or up from an untracked finger gets -1
            // and is ignored.
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) {
                return;
            }
            // Finger coordinates run from 0 to 1 with y down from the top, so they bypass
            // ToScreen. On a screen 1000 pixels high, y = 0.25 becomes 750.
            Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                      (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
            // ReleaseEverything derives the id in the same way; the two must agree or a cancel
            // would name the wrong touch.
            int id = slot + 1;
            if (e.type == SDL_FINGERDOWN) {
                state_.QueueTouchDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                state_.QueueTouchMove(id, p);
            } else {
                state_.QueueTouchUp(id, p);
                // The slot is freed once the up is queued, so the next new finger may reuse this
                // id.
                fingerUsed_[static_cast<size_t>(slot)] = false;
            }
            return;
        }
        case SDL_SENSORUPDATE: {
            // Other sensors can send this event too; only the one opened here is accepted.
            if (!sensor_ || e.sensor.which != SDL_SensorGetInstanceID(sensor_)) {
                return;
            }
            // SDL reports m/s² with +Y up out of the device at rest; game code expects g with
            // a device lying face up reading (0, 0, -1).
            constexpr float kG = SDL_STANDARD_GRAVITY;
            state_.QueueAcceleration(
                {-e.sensor.data[0] / kG, -e.sensor.data[1] / kG, -e.sensor.data[2] / kG});
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseEverything();  // keys released elsewhere would otherwise stick
            }
            return;
        default:
            return;
    }
}

KeyCode DesktopInput::FromScancode(int scancode) {
    // The offset works because SDL's letters are consecutive; KeyCode must list A to Z without
    // gaps as well. The digit and function key ranges depend on the same rule.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    }
    // Zero is handled in the switch because SDL places it after 9, not before 1.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) +
                                    (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_KP_ENTER:
            // The keypad key is merged with the main one, so the two can't be told apart later.
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back button: game code hears Escape for both
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            // ProcessEvent drops keys that map to None.
            return KeyCode::None;
    }
}

}  // namespace engine

// InputState: what the player is doing this frame — touches, keys, mouse, accelerometer and the
// named axes — built from queued raw events once per frame. Owned per world by InputManager;
// game code reads it through the static Input facade.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState {
public:
    /// More simultaneous touches than this are refused (with one log line per refused touch).
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;
    /// What the accelerometer reads with no sensor and no tilt: a device lying face up.
    static constexpr Vector3 kRestAcceleration{0.0f, 0.0f, -1.0f};

    InputState();

    // ---- feeding (any time between frames; applied by the next frame) ----------------------
    void Queue(const InputEvent& event);
    void QueueTouchDown(int id, Vector2 position);
    void QueueTouchMove(int id, Vector2 position);
    void QueueTouchUp(int id);
    void QueueTouchUp(int id, Vector2 position);
    void QueueKey(KeyCode key, bool down);
    void QueueMouseMove(Vector2 position);
    void QueueMouseButton(int button, bool down);
    void QueueScroll(Vector2 steps);
    void QueueAcceleration(Vector3 g);
    /// Sideways tilt added to the accelerometer's x (the desktop's tilt keys).
    void tiltOffset(float x) { tiltOffset_ = x; }
    float tiltOffset() const { return tiltOffset_; }
    /// Screen size used to refuse touches that begin outside it (0: no check).
    void screenSize(int width, int height) {
        screenW_ = width;
        screenH_ = height;
    }

    // ---- the frame ---------------------------------------------------------------------------
    /// Start of a frame: forgets last frame's edges and ended touches.
    void StartFrame(float deltaTime);
    /// Applies the queued events in order. A touch changes phase at most once per frame: a
    /// touch that begins and ends within one frame is reported Began, then Ended next frame.
    void ApplyQueued();
    /// Moves the smoothed axes on; once per frame after the last ApplyQueued.
    void UpdateAxes(float deltaTime);
    /// StartFrame + ApplyQueued + UpdateAxes.
    void BeginFrame(float deltaTime);

    // ---- reading -----------------------------------------------------------------------------
    int touchCount() const { return touchCount_; }
    /// The i-th touch (0 <= i < touchCount); a default touch otherwise.
    const Touch& GetTouch(int index) const;
    const Touch* FindTouch(int fingerId) const;

    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return down_.any(); }

    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mouseScrollDelta() const { return scroll_; }

    /// Device acceleration in g, gravity included (face up at rest: (0, 0, -1)).
    Vector3 acceleration() const { return {base_.x + tiltOffset_, base_.y, base_.z}; }

    /// "Horizontal", "Vertical" (smoothed keys), "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    /// An unknown name reads 0 and is logged once.
    float GetAxis(std::string_view name) const;
    /// The same without smoothing: -1, 0 or 1 for the key axes.
    float GetAxisRaw(std::string_view name) const;

private:
    static size_t Index(KeyCode key) {
        int i = static_cast<int>(key);
        return i > 0 && i < kKeyCodeCount ? static_cast<size_t>(i) : 0;
    }
    enum class Apply { Done, Defer };
    Apply ApplyOne(const InputEvent& e);
    Apply ApplyTouch(const InputEvent& e);
    int TouchIndex(int id) const;
    float KeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) const;
    void ReportUnknownAxis(std::string_view name) const;

    std::array<Touch, kMaxTouches> touches_;
    std::array<bool, kMaxTouches> changed_{};  ///< phase changed this frame
    int touchCount_ = 0;

    std::bitset<kKeyCodeCount> held_, down_, up_;
    std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vector2 mouse_, mouseDelta_, scroll_;
    Vector3 base_ = kRestAcceleration;
    float tiltOffset_ = 0.0f;
    int screenW_ = 0;
    int screenH_ = 0;
    float frameDelta_ = 0.0f;

    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> deferred_;
    std::vector<int> deferredIds_;  ///< touches whose later events wait behind a deferred one
    mutable std::vector<std::string> unknownAxes_;
};

}  // namespace engine

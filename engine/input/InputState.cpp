/*
 * Keeps the touches, keys, mouse, scroll and tilt of a frame and changes them only from a queue of
 * events. Each frame must run StartFrame, which clears what lasts one frame, then ApplyQueued,
 * then UpdateAxes, which reads the keys just applied. A touch can begin or end only once per
 * frame; events that would break this go back into the queue for a later frame, so a reader
 * polling once per frame sees both the beginning and the end. Keys and mouse buttons are not held
 * back this way.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"

namespace engine {

namespace {

// The key axes move towards their target at this many units per second, and snap through zero
// when the opposite key is pressed, as players of common engines expect.
constexpr float kAxisSensitivity = 3.0f;
// Used when no key, or both opposite keys, are held; from 1 the axis needs about a third of a
// second to reach 0.
constexpr float kAxisGravity = 3.0f;
// Mouse axes: pixels (or wheel steps) to axis units.
constexpr float kMouseAxisScale = 0.1f;

// With dt = 0.1, a value of 0.6 and target -1 restarts from 0 and gives -0.3, while target 0 lets
// it glide to 0.3.
float Smooth(float value, float target, float dt) {
    if (target != 0.0f) {
        if (value != 0.0f && Mathf::Sign(value) != Mathf::Sign(target)) {
            value = 0.0f;
        }
        return Mathf::MoveTowards(value, target, kAxisSensitivity * dt);
    }
    return Mathf::MoveTowards(value, 0.0f, kAxisGravity * dt);
}

}  // namespace

// Reserves room for ordinary frames so that queueing rarely allocates; none of these sizes is a
// limit.
InputState::InputState() {
    queue_.reserve(64);
    deferred_.reserve(16);
    deferredIds_.reserve(16);
}

void InputState::Queue(const InputEvent& event) {
    queue_.push_back(event);
}

void InputState::QueueTouchDown(int id, Vector2 position) {
    Queue({InputEventType::TouchDown, id, KeyCode::None, true, position, {}});
}

void InputState::QueueTouchMove(int id, Vector2 position) {
    Queue({InputEventType::TouchMove, id, KeyCode::None, true, position, {}});
}

// Without a position the touch ends where it last was.
void InputState::QueueTouchUp(int id) {
    Queue({InputEventType::TouchUp, id, KeyCode::None, false, {}, {}});
}

void InputState::QueueTouchUp(int id, Vector2 position) {
    Queue({InputEventType::TouchUp, id, KeyCode::None, true, position, {}});
}

void InputState::QueueKey(KeyCode key, bool down) {
    Queue({down ? InputEventType::KeyDown : InputEventType::KeyUp, 0, key, false, {}, {}});
}

void InputState::QueueMouseMove(Vector2 position) {
    Queue({InputEventType::MouseMove, 0, KeyCode::None, true, position, {}});
}

void InputState::QueueMouseButton(int button, bool down) {
    Queue({down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp,
           button,
           KeyCode::None,
           false,
           {},
           {}});
}

void InputState::QueueScroll(Vector2 steps) {
    Queue({InputEventType::Scroll, 0, KeyCode::None, true, steps, {}});
}

void InputState::QueueAcceleration(Vector3 g) {
    Queue({InputEventType::Acceleration, 0, KeyCode::None, false, {}, g});
}

// Must come before the frame's events are applied, since it wipes the down and up marks and the
// deltas they set.
void InputState::StartFrame(float deltaTime) {
    frameDelta_ = deltaTime;
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[static_cast<size_t>(i)];
        // A finished touch stayed listed for the frame it ended in and is dropped now. The rest
        // move down in order: if the first of three ended, the other two take slots 0 and 1.
        // `kept` never passes `i`, so no unread touch is overwritten.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            continue;
        }
        // Touches count as resting until a move event of this frame says otherwise.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
        t.deltaTime = deltaTime;
        touches_[static_cast<size_t>(kept)] = t;
        changed_[static_cast<size_t>(kept)] = false;
        ++kept;
    }
    touchCount_ = kept;
    down_.reset();
    up_.reset();
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseDelta_ = Vector2::zero();
    scroll_ = Vector2::zero();
}

// May run more than once per frame. The changed_ marks last until the next StartFrame, so an event
// deferred by the first pass is deferred again by the second and stays ahead of newer ones.
void InputState::ApplyQueued() {
    deferredIds_.clear();
    for (size_t i = 0; i < queue_.size(); ++i) {
        const InputEvent e = queue_[i];
        bool touch = e.type == InputEventType::TouchDown || e.type == InputEventType::TouchMove ||
                     e.type == InputEventType::TouchUp || e.type == InputEventType::TouchCancel;
        // Later events of a touch stay behind its deferred one, so their order holds.
        bool waiting = touch && std::find(deferredIds_.begin(), deferredIds_.end(), e.id) !=
                                    deferredIds_.end();
        // Take down, up, down for one touch in a single frame. The first down applies, the up is
        // deferred and the second down waits behind it. Next frame the up applies and the down is
        // deferred, because the touch has just ended. The frame after, it begins anew.
        if (waiting || ApplyOne(e) == Apply::Defer) {
            deferred_.push_back(e);
            if (!waiting) {
                deferredIds_.push_back(e.id);
            }
        }
    }
    queue_.clear();
    // The queue was just emptied, so the swap leaves the deferred events waiting in it and an
    // empty deferred_ for the next pass.
    queue_.swap(deferred_);
}

InputState::Apply InputState::ApplyOne(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            return ApplyTouch(e);
        case InputEventType::KeyDown: {
            size_t k = Index(e.key);
            // Only a key not yet held sets the down mark, so repeated down events from a key kept
            // pressed count once.
            if (k != 0 && !held_[k]) {
                held_[k] = true;
                down_[k] = true;
            }
            return Apply::Done;
        }
        case InputEventType::KeyUp: {
            size_t k = Index(e.key);
            // A press and release within one frame leaves both marks set while held_ is already
            // false.
            if (k != 0 && held_[k]) {
                held_[k] = false;
                up_[k] = true;
            }
            return Apply::Done;
        }
        case InputEventType::MouseMove:
            // Taken before mouse_ is updated, so moves add up: from x = 10 to 14 to 20 gives a
            // delta of 10.
            mouseDelta_ += e.position - mouse_;
            mouse_ = e.position;
            return Apply::Done;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp: {
            if (e.id < 0 || e.id >= kMouseButtons) {
                return Apply::Done;
            }
            auto b = static_cast<size_t>(e.id);
            bool down = e.type == InputEventType::MouseButtonDown;
            // Marks real changes only; a repeated down or an up without a down does nothing.
            if (mouseHeld_[b] != down) {
                mouseHeld_[b] = down;
                (down ? mouseDown_ : mouseUp_)[b] = true;
            }
            return Apply::Done;
        }
        case InputEventType::Scroll:
            scroll_ += e.position;
            return Apply::Done;
        case InputEventType::Acceleration:
            // A reading with NaN or infinity is dropped and the last good one stays.
            if (e.value.IsFinite()) {
                base_ = e.value;
            }
            return Apply::Done;
    }
    return Apply::Done;
}

// Applies one touch event, or returns Defer when this touch already began or ended in this frame.
// Events for a touch that is not listed do nothing, apart from a down.
InputState::Apply InputState::ApplyTouch(const InputEvent& e) {
    int index = TouchIndex(e.id);
    Touch* t = index >= 0 ? &touches_[static_cast<size_t>(index)] : nullptr;
    bool changed = index >= 0 && changed_[static_cast<size_t>(index)];
    bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    bool finite = std::isfinite(e.position.x) && std::isfinite(e.position.y);

    switch (e.type) {
        case InputEventType::TouchDown: {
            if (t) {
                if (changed) {
                    return Apply::Defer;  // ended this frame; the new touch begins next frame
                }
                // A touch that began this frame was deferred above, so its repeated down arrives
                // here as a move next frame.
                if (!ended && finite) {  // a second down without an up: a move
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    t->phase = TouchPhase::Moved;
                }
                return Apply::Done;
            }
            if (!finite) {
                return Apply::Done;
            }
            // Skipped while the screen size is unknown. The edges count as inside, so x = 800 is
            // accepted on a width of 800. Only beginnings are tested; a touch may later move off
            // the screen.
            if (screenW_ > 0 && screenH_ > 0 &&
                (e.position.x < 0 || e.position.y < 0 || e.position.x > screenW_ ||
                 e.position.y > screenH_)) {
                Log::Warning("Input: touch {} began outside the screen at ({}, {}); ignored", e.id,
                             e.position.x, e.position.y);
                return Apply::Done;
            }
            // Touches that ended this frame still hold their slots until the next StartFrame and
            // count here.
            if (touchCount_ >= kMaxTouches) {
                Log::Warning("Input: more than {} touches; touch {} ignored", kMaxTouches, e.id);
                return Apply::Done;
            }
            auto i = static_cast<size_t>(touchCount_++);
            touches_[i] =
                Touch{e.id, e.position, e.position, {}, frameDelta_, 1, TouchPhase::Began};
            changed_[i] = true;
            return Apply::Done;
        }
        case InputEventType::TouchMove:
            if (!t || ended || !finite) {
                return Apply::Done;
            }
            // The phase stays Began and the delta zero, otherwise a quick move would hide the
            // beginning from readers.
            if (t->phase == TouchPhase::Began) {
                t->position = e.position;  // still reported as where it is now, just begun
                t->rawPosition = e.position;
                return Apply::Done;
            }
            // A move to the same place leaves the touch Stationary; several moves in one frame add
            // up their deltas.
            if (e.position != t->position) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Moved;
            }
            return Apply::Done;
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            if (!t || ended) {
                return Apply::Done;
            }
            if (changed) {
                return Apply::Defer;  // began this frame; it ends next frame
            }
            if (e.hasPosition && finite) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            // Makes a new down with the same id wait until this ended touch has been dropped.
            changed_[static_cast<size_t>(index)] = true;
            return Apply::Done;
        default:
            return Apply::Done;
    }
}

// Call once per frame after events are applied; a second call would move the axes twice as far.
void InputState::UpdateAxes(float deltaTime) {
    horizontal_ = Smooth(horizontal_, GetAxisRaw("Horizontal"), deltaTime);
    vertical_ = Smooth(vertical_, GetAxisRaw("Vertical"), deltaTime);
}

// The whole sequence for callers with nothing to do between the steps. InputManager runs the steps
// itself, to fit scripts and key bindings in between.
void InputState::BeginFrame(float deltaTime) {
    StartFrame(deltaTime);
    ApplyQueued();
    UpdateAxes(deltaTime);
}

// An index out of range gives a shared default touch, so the reference is valid either way.
const Touch& InputState::GetTouch(int index) const {
    static const Touch kNone{};
    if (index < 0 || index >= touchCount_) {
        return kNone;
    }
    return touches_[static_cast<size_t>(index)];
}

// Points into the touch array: do not keep it past the frame, as StartFrame may move another touch
// into that slot.
const Touch* InputState::FindTouch(int fingerId) const {
    int i = TouchIndex(fingerId);
    return i >= 0 ? &touches_[static_cast<size_t>(i)] : nullptr;
}

// An id is listed at most once, because a down adds a touch only when this search finds none.
int InputState::TouchIndex(int id) const {
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[static_cast<size_t>(i)].fingerId == id) {
            return i;
        }
    }
    return -1;
}

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<size_t>(button)];
}

bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<size_t>(button)];
}

bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<size_t>(button)];
}

// Two keys of one side count once and opposite sides cancel: neg1 with neg2 gives -1, and adding
// pos1 gives 0.
float InputState::KeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) const {
    float v = 0.0f;
    if (GetKey(pos1) || GetKey(pos2)) {
        v += 1.0f;
    }
    if (GetKey(neg1) || GetKey(neg2)) {
        v -= 1.0f;
    }
    return v;
}

// Only the two key axes are smoothed; other names give the raw value.
float InputState::GetAxis(std::string_view name) const {
    if (name == "Horizontal") {
        return horizontal_;
    }
    if (name == "Vertical") {
        return vertical_;
    }
    return GetAxisRaw(name);
}

float InputState::GetAxisRaw(std::string_view name) const {
    if (name == "Horizontal") {
        return KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    }
    if (name == "Vertical") {
        return KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    }
    // A move of 25 pixels in this frame reads as 2.5.
    if (name == "Mouse X") {
        return mouseDelta_.x * kMouseAxisScale;
    }
    if (name == "Mouse Y") {
        return mouseDelta_.y * kMouseAxisScale;
    }
    if (name == "Mouse ScrollWheel") {
        return scroll_.y * kMouseAxisScale;
    }
    ReportUnknownAxis(name);
    return 0.0f;
}

void InputState::ReportUnknownAxis(std::string_view name) const {
    // Each unknown name is logged once, since game code may ask for it in each frame.
    if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) != unknownAxes_.end()) {
        return;
    }
    unknownAxes_.emplace_back(name);
    Log::Error("Input: no axis named '{}'", name);
}

}  // namespace engine

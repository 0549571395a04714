/*
 * Answers static queries by forwarding them to the InputState of the current world's InputManager.
 * The manager is looked up through the world's services on each call rather than cached, so a
 * change of world takes effect at once. Values change when that manager brings its state up to a
 * new frame.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputManager.h"

namespace engine {

namespace {

InputManager* Current() {
    return World::HasCurrent() ? World::Current().GetService<InputManager>() : nullptr;
}

}  // namespace

const InputState& Input::state() {
    // Being static and const, it is never fed events, and the returned reference stays valid after
    // the call.
    static const InputState idle;
    InputManager* m = Current();
    return m ? m->state() : idle;
}

int Input::touchCount() {
    return state().touchCount();
}

Touch Input::GetTouch(int index) {
    return state().GetTouch(index);
}

bool Input::GetKey(KeyCode key) {
    return state().GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return state().GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return state().GetKeyUp(key);
}

bool Input::anyKey() {
    return state().anyKey();
}

bool Input::anyKeyDown() {
    return state().anyKeyDown();
}

Vector3 Input::mousePosition() {
    // The state keeps the mouse in two dimensions, so z is filled in here.
    Vector2 p = state().mousePosition();
    return {p.x, p.y, 0.0f};
}

bool Input::GetMouseButton(int button) {
    return state().GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    return state().GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return state().GetMouseButtonUp(button);
}

Vector2 Input::mouseScrollDelta() {
    return state().mouseScrollDelta();
}

Vector3 Input::acceleration() {
    return state().acceleration();
}

float Input::GetAxis(std::string_view name) {
    return state().GetAxis(name);
}

float Input::GetAxisRaw(std::string_view name) {
    return state().GetAxisRaw(name);
}

}  // namespace engine

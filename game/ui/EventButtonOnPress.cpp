/*
 * Pointer events start and end a hold, and Update measures it; recordTime stays put after firing,
 * so later frames pass the test too.
 */
#include "game/ui/EventButtonOnPress.h"

#include "engine/core/Time.h"

void EventButtonOnPress::Update() {
    if (!isPointerDown || (invokeOnce && hadInvoke)) {
        return;
    }
    if (engine::Time::time() - recordTime > interval) {
        hadInvoke = true;
        onPress.Invoke();
    }
}

void EventButtonOnPress::OnPointerDown(engine::PointerEventData&) {
    isPointerDown = true;
    recordTime = engine::Time::time();
}

void EventButtonOnPress::OnPointerUp(engine::PointerEventData&) {
    Release();
}

void EventButtonOnPress::OnPointerExit(engine::PointerEventData&) {
    Release();
}

// Clearing hadInvoke lets an `invokeOnce` control fire again on the next hold.
void EventButtonOnPress::Release() {
    isPointerDown = false;
    hadInvoke = false;
    onRelease.Invoke();
}

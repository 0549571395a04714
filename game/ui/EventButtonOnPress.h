// EventButtonOnPress: a press-and-hold control. While the pointer holds it, `onPress` fires once
// `interval` seconds of game time have passed, then every frame (or only once with
// `invokeOnce`); letting go or sliding off fires `onRelease`. Both events are set in the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

class EventButtonOnPress : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerExitHandler {
public:
    bool invokeOnce = false;
    bool hadInvoke = false;
    /// Seconds of game time the control must be held before `onPress` fires.
    float interval = 0.1f;
    bool isPointerDown = false;
    /// Game time of the last touch down.
    float recordTime = 0.0f;
    engine::UiEvent<> onPress;
    engine::UiEvent<> onRelease;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

private:
    void Release();
};

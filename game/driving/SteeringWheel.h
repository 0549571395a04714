// SteeringWheel: the on-screen wheel of the wheel control mode. A finger presses and drags it
// round its centre, up to a travel limit each way; let go, it returns to the centre at a fixed
// speed. Its output is the wheel's angle as a share of the limit, times a gain.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class BaseEventData;
}

class SteeringWheel : public engine::Behaviour {
public:
    /// A finger this close to the centre (pixels) turns nothing: its angle is too unsteady.
    static constexpr float kDeadZone = 20.0f;

    /// The wheel image (scene).
    engine::Ref<engine::Graphic> UI_Element;
    /// The image's rectangle, taken at start.
    engine::Ref<engine::RectTransform> rectT;
    /// Screen position of the wheel's centre, pixels.
    engine::Vector2 centerPoint;
    /// Travel limit each way, degrees.
    float maximumSteeringAngle = 200.0f;
    /// Return-to-centre speed after release, degrees per second.
    float wheelReleasedSpeed = 200.0f;
    /// Current wheel angle, degrees, positive = right.
    float wheelAngle = 0.0f;
    /// Finger angle at the previous drag event.
    float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;
    /// Output gain (scene).
    float f = 1.0f;

    void Start() override;
    void Update() override;

    /// f × wheelAngle / maximumSteeringAngle.
    float GetClampedValue() const;
    float GetAngle() const { return wheelAngle; }

    void PressEvent(engine::Vector2 pointer);
    void DragEvent(engine::Vector2 pointer);
    void ReleaseEvent(engine::Vector2 pointer);

private:
    /// The centre of the image's rectangle on screen.
    void FindCentre();
    /// Unsigned angle, degrees, between screen up and the centre-to-pointer direction.
    float FingerAngle(engine::Vector2 pointer) const;
};

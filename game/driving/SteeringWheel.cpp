#include "game/driving/SteeringWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"

using engine::EventTrigger;
using engine::EventTriggerType;
using engine::Mathf;
using engine::Vector2;

namespace {

/// Where a pointer event happened; nothing for an event without a pointer.
bool PointerAt(engine::BaseEventData& data, Vector2& out) {
    if (engine::PointerEventData* p = EventTrigger::AsPointer(data)) {
        out = p->position;
        return true;
    }
    return false;
}

}  // namespace

void SteeringWheel::Start() {
    engine::Graphic* image = UI_Element.get();
    if (!image) {
        return;
    }
    rectT = image->rectTransform();
    EventTrigger* trigger = EventTrigger::Get(*image->gameObject());
    engine::Ref<SteeringWheel> self(this);
    auto forward = [self](void (SteeringWheel::*handler)(Vector2)) {
        return [self, handler](engine::BaseEventData& data) {
            Vector2 at;
            if (SteeringWheel* wheel = self.get(); wheel && PointerAt(data, at)) {
                (wheel->*handler)(at);
            }
        };
    };
    trigger->AddListener(EventTriggerType::PointerDown, forward(&SteeringWheel::PressEvent));
    trigger->AddListener(EventTriggerType::Drag, forward(&SteeringWheel::DragEvent));
    trigger->AddListener(EventTriggerType::PointerUp, forward(&SteeringWheel::ReleaseEvent));
    FindCentre();
}

void SteeringWheel::FindCentre() {
    engine::RectTransform* rect = rectT.get();
    if (!rect) {
        return;
    }
    // On a screen-space canvas world space is screen pixels, so no camera is needed.
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const float width = corners[2].x - corners[0].x;
    const float height = corners[2].y - corners[0].y;
    centerPoint = {corners[0].x + width / 2.0f, corners[2].y - height / 2.0f};
}

float SteeringWheel::FingerAngle(Vector2 pointer) const {
    const Vector2 d = pointer - centerPoint;
    const float length = d.magnitude();
    if (length < 1e-6f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(d.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float SteeringWheel::GetClampedValue() const {
    if (maximumSteeringAngle == 0.0f) {
        return 0.0f;
    }
    return f * wheelAngle / maximumSteeringAngle;
}

void SteeringWheel::PressEvent(Vector2 pointer) {
    // Taken again at every press: the layout may not have run at start, or the window resized.
    FindCentre();
    wheelBeingHeld = true;
    wheelPrevAngle = FingerAngle(pointer);
}

void SteeringWheel::DragEvent(Vector2 pointer) {
    const float a = FingerAngle(pointer);
    if (Vector2::Distance(pointer, centerPoint) > kDeadZone) {
        // The angle from "up" is unsigned, so which side of the centre the finger is on
        // decides whether growing means clockwise.
        if (pointer.x > centerPoint.x) {
            wheelAngle += a - wheelPrevAngle;
        } else {
            wheelAngle -= a - wheelPrevAngle;
        }
    }
    wheelAngle = Mathf::Clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(Vector2 pointer) {
    DragEvent(pointer);
    wheelBeingHeld = false;
}

void SteeringWheel::Update() {
    const float dt = engine::Time::deltaTime();
    // On a desktop the steering keys turn the wheel too, at its return speed, so the wheel mode
    // can be driven from the keyboard alone; a phone has no such keys and reads 0.
    const float keys = engine::Input::GetAxisRaw("Horizontal");
    if (!wheelBeingHeld && keys != 0.0f) {
        wheelAngle =
            Mathf::MoveTowards(wheelAngle, keys * maximumSteeringAngle, wheelReleasedSpeed * dt);
    } else if (!wheelBeingHeld && !Mathf::Approximately(wheelAngle, 0.0f)) {
        const float d = wheelReleasedSpeed * dt;
        if (std::fabs(d) > std::fabs(wheelAngle)) {
            wheelAngle = 0.0f;
        } else {
            wheelAngle += wheelAngle > 0.0f ? -d : d;
        }
    }
    if (engine::RectTransform* rect = rectT.get()) {
        rect->transform()->localRotation(engine::Quaternion::Euler(0.0f, 0.0f, -wheelAngle));
    }
}

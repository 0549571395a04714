// DragCamera: lets scene controls switch the touch orbit camera's dragging on and off; without
// a camera named it takes the one on "Camera-4-Orbit".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/camera/CameraMove.h"

class DragCamera : public engine::Behaviour {
public:
    engine::Ref<CameraMove> cm;

    void Start() override;
    void EnableDrag(bool state);
    /// EnableDrag(true) and EnableDrag(false), for scene controls ("EnableDrag", "DisableDrag").
    void DragOn() { EnableDrag(true); }
    void DragOff() { EnableDrag(false); }

private:
    engine::Routine FindCamera();
};

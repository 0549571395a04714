// MirrorSwitch: ties a car's mirrors to the object it sits on, the rear-view object that the
// mirror setting shows and hides (LineCarControl.backCamera, kept in SetManager.mirrorList):
// while that object is active the mirrors reflect; switched off, they draw no reflection (the
// glass shows its plain tint) and their textures and cameras are let go.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/camera/MirrorReflection.h"

class MirrorSwitch : public engine::Behaviour {
public:
    std::vector<engine::Ref<MirrorReflection>> mirrors;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Switch(bool on);
};

// ArrowFollow: the guide arrow, shown 3 s into a layout that has a checkpoint course.
// ArrowAim turns it, every frame, to point along the ground at the checkpoint to reach next, and
// shows the arrow's other pieces whenever its first is shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"

class CheckpointManager;

class ArrowFollow : public engine::Behaviour {
public:
    engine::Ref<CheckpointManager> checkManager;
    engine::Ref<engine::MeshRenderer> mesh;

    void Awake() override;
    void Start() override;

private:
    engine::Routine FindCourse();
};

class ArrowAim : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

private:
    void ShowWith(const engine::MeshRenderer* first);

    /// The arrow's pieces, gathered once: the frame's work then allocates nothing.
    std::vector<engine::Ref<engine::MeshRenderer>> pieces_;
};

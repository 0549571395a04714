/*
 * Drives the guide arrow with two components on one object. ArrowFollow hides the first mesh,
 * finds the course and then shows the mesh; ArrowAim reads both of these from it each frame, so it
 * needs no search or timer of its own.
 */
#include "game/levels/ArrowFollow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "game/levels/CheckpointManager.h"

void ArrowFollow::Awake() {
    mesh = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    if (mesh) {
        mesh->enabled(false);
    }
}

void ArrowFollow::Start() {
    StartCoroutine(FindCourse());
}

engine::Routine ArrowFollow::FindCourse() {
    co_await engine::WaitForSeconds{3.0f};
    // Only the first tagged object is tried; if it carries no CheckpointManager, the arrow stays
    // hidden.
    const auto courses = engine::GameObject::FindGameObjectsWithTag("CheckPoint");
    if (courses.empty()) {
        co_return;
    }
    if (auto* manager = courses.front()->GetComponent<CheckpointManager>()) {
        checkManager = manager;
        if (mesh) {
            mesh->enabled(true);
        }
    }
}

void ArrowAim::Start() {
    for (engine::MeshRenderer* r :
         gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        pieces_.emplace_back(r);
    }
}

void ArrowAim::LateUpdate() {
    auto* follow = GetComponent<ArrowFollow>();
    // This comes before the early returns, so the pieces follow the first mesh even when there is
    // nothing to aim at.
    ShowWith(follow ? follow->mesh.get() : nullptr);
    CheckpointManager* course = follow ? follow->checkManager.get() : nullptr;
    engine::GameObject* target = course ? course->Current() : nullptr;
    if (!target) {
        return;
    }
    engine::Vector3 to = target->transform()->position() - transform()->position();
    // Dropping the height keeps the arrow level: an offset of (3, 5, 4) becomes (3, 0, 4).
    to.y = 0.0f;
    // Closer than 0.001 units along the ground there is no usable direction, so the last rotation
    // stays.
    if (to.sqrMagnitude() < 1e-6f) {
        return;
    }
    transform()->rotation(engine::Quaternion::LookRotation(to));
}

// The arrow may be drawn in several pieces; the follower shows and hides only its first.
void ArrowAim::ShowWith(const engine::MeshRenderer* first) {
    const bool shown = first && first->enabled();
    for (const engine::Ref<engine::MeshRenderer>& piece : pieces_) {
        engine::MeshRenderer* r = piece.get();
        // The first mesh is left to ArrowFollow, and the others are written only when their state
        // differs. With no first mesh, all pieces are hidden.
        if (r && r != first && r->enabled() != shown) {
            r->enabled(shown);
        }
    }
}

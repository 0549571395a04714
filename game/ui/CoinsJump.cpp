/*
 * Each frame offsets the position saved in Awake, not the current one, so the bob never drifts; z
 * is set to 0.
 */
#include "game/ui/CoinsJump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void CoinsJump::Awake() {
    rect = GetComponent<engine::RectTransform>();
    pos = transform()->localPosition();
}

void CoinsJump::Update() {
    timer += engine::Time::deltaTime();
    transform()->localPosition({pos.x, pos.y + ac.Evaluate(timer) * 20.0f, 0.0f});
}

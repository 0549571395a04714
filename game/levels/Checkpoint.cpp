/*
 * Splits the pulse in two: a routine flips the target height sizeTemp at intervals, and Update
 * eases the real height towards it.
 */
#include "game/levels/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/levels/CheckpointManager.h"

void Checkpoint::Awake() {
    man = gameObject()->GetComponentInParent<CheckpointManager>();
}

void Checkpoint::Start() {
    trans = transform();
    // Starting from the scene's own height keeps the gate still until the first flip.
    sizeTemp = transform()->localScale().y;
    StartCoroutine(ScaleChange(), "ScaleChange");
}

void Checkpoint::Update() {
    engine::Vector3 s = transform()->localScale();
    // At speed 7 and a 0.02 s frame the height covers 0.14 of the gap: from 1.4 towards 4.0 it
    // reaches 1.764.
    s.y = engine::Mathf::Lerp(s.y, sizeTemp, speed * engine::Time::deltaTime());
    transform()->localScale(s);
}

engine::Routine Checkpoint::ScaleChange() {
    co_await engine::WaitForSeconds{delayTime};
    for (;;) {
        sizeTemp = state ? minSize : maxSize;
        state = !state;
        co_await engine::WaitForSeconds{delayTime};
    }
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player") || !gameObject()->activeSelf()) {
        return;
    }
    if (CheckpointManager* m = man.get()) {
        m->NextCheckpoint();
    }
    // The gate goes even when it has no course above it.
    gameObject()->SetActive(false);
}

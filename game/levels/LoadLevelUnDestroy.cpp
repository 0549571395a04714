/*
 * The first object to wake claims the static Instance; a later copy destroys itself and returns
 * before it can replace that claim.
 */
#include "game/levels/LoadLevelUnDestroy.h"

void LoadLevelUnDestroy::Awake() {
    if (Instance && Instance.get() != gameObject()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = gameObject();
    engine::Object::DontDestroyOnLoad(gameObject());
}

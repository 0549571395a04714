/*
 * Destroys its object only when Instance already holds a different live one, so the kept object
 * never destroys itself.
 */
#include "legacy/LoadLevelUnDestroyQuor.h"

engine::Ref<engine::GameObject> LoadLevelUnDestroyQuor::Instance;

void LoadLevelUnDestroyQuor::Awake() {
    if (engine::GameObject* kept = Instance.get(); kept != nullptr && kept != gameObject()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = gameObject();
    engine::Object::DontDestroyOnLoad(gameObject());
}

#include "game/driving/GamePlay.h"

engine::Ref<GamePlay> GamePlay::Instance;

void GamePlay::Awake() {
    Instance = this;
}

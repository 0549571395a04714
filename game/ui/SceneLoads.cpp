/*
 * Loads scenes by name: the active one again, or the garage, which falls back to "Garage" when no
 * game manager exists.
 */
#include "game/ui/SceneLoads.h"

#include "engine/core/SceneManager.h"
#include "game/core/GameMgr.h"

void ReloadActiveScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void LoadGarage() {
    engine::SceneManager::LoadScene(GameMgr::Instance
                                        ? std::string_view(GameMgr::Instance->garageName)
                                        : std::string_view("Garage"));
}

/*
 * Deactivates its object wherever the active scene's name contains "Garage", even as part of a
 * longer name.
 */
#include "game/camera/MenuCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void MenuCamera::Start() {
    if (engine::SceneManager::GetActiveScene().name.find("Garage") != std::string::npos) {
        gameObject()->SetActive(false);
    }
}

/*
 * Activates the loading object before requesting the scene, and quits the application on request.
 */
#include "game/camera/MainMenu.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"

void MainMenu::LoadLevel(const std::string& name) {
    if (engine::GameObject* loading = Loading.get()) {
        loading->SetActive(true);
    }
    engine::SceneManager::LoadScene(name);
}

void MainMenu::Exit() {
    engine::Application::Quit();
}

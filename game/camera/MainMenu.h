// MainMenu: menu buttons that load a scene by name (showing `Loading` meanwhile) or quit.
// Scene controls send "LoadLevel" (the scene named by `levelName`) or "Exit".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MainMenu : public engine::Behaviour {
public:
    /// Shown while the scene loads (scene).
    engine::Ref<engine::GameObject> Loading;
    /// The scene the "LoadLevel" message loads (scene).
    std::string levelName;

    void LoadLevel(const std::string& name);
    /// LoadLevel(levelName): what the "LoadLevel" message does.
    void LoadNamedLevel() { LoadLevel(levelName); }
    void Exit();
};

// LevelLoader: shows the layout of the player's current level in the driving scene and hides
// the others. Layouts come from the scene (`Levels`) or, when `LevelPrefabs` is used, are made
// from prefabs under Resources ("Levels/Level1" ...), so the layouts live outside the scene file.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LevelLoader : public engine::Behaviour {
public:
    /// Layout i belongs to level i + 1.
    std::vector<engine::Ref<engine::GameObject>> Levels;
    /// Resource paths of layout prefabs, made into `Levels` when the loader wakes.
    std::vector<std::string> LevelPrefabs;

    void Awake() override;
    void Start() override;

    /// Shows the current level's layout and hides the others, once; Start does it when nobody
    /// asked earlier (the driving scene asks at once, to put the car at the layout's start).
    engine::GameObject* ShowCurrent();

    /// Index of the layout shown for `curLevel`: min(curLevel, layouts) - 1, or -1 without any.
    static int LayoutIndex(int curLevel, int layouts);
    /// The layout shown, null before Start or without layouts.
    engine::GameObject* Current() const { return current_.get(); }

private:
    engine::Ref<engine::GameObject> current_;
    bool chosen_ = false;
};

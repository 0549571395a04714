// GarageFixture: the shipped garage scene loaded from its file (its bootstrap makes the game's
// services), with the driving scene stood in for by an empty scene of the same name, so a test
// can see a run start without driving one. Helpers read the screens as a player sees them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Car.h"
#include "game/core/Player.h"
#include "game/ui/ViewMonoBase.h"
#include "tests/game/ui/ScreenFixture.h"

namespace garagetest {

class GarageFixture : public screentest::ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the garage scene (it opens on the menu) and lets its screens start.
    void OpenGarage();
    /// From the menu to the garage, as a player does.
    void ToGarage();
    /// The name of the scene that is up.
    static std::string ActiveScene();

    static Player& player();
    static Car& CurrentCar();
    /// Sets the wallet and shows it, as a reward would.
    static void Wallet(int coins);
    /// The tip on screen ("" when none is up).
    static std::string Tip();
    static std::string TextOf(ViewMonoBase& view, std::string_view name);
    static bool Interactable(ViewMonoBase& view, std::string_view button);
    static bool Shown(ViewMonoBase& view, std::string_view image);
    /// A touch down and up on the middle of `control` (a tile, which has no name of its own).
    void TapOn(engine::GameObject* control);
    /// Presses a key for one frame (down, then up a frame later).
    void Key(engine::KeyCode key);

    /// Whether the driving scene is the empty stand-in (set before SetUp).
    bool standInDrivingScene_ = true;
    std::unique_ptr<engine::PhysicsWorld> physics_;
};

}  // namespace garagetest

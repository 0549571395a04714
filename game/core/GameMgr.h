// GameMgr: the numbers of one run (score, coins, speed shown, crash flag, boost use) and the
// run flow around them: filling the player's car, per-frame bookkeeping, boost, the crash that
// leads to the over screen, continuing and retrying. One per process.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"

class LineCarControl;

class GameMgr {
public:
    static GameMgr* Instance;

    GameMgr();
    ~GameMgr();
    GameMgr(const GameMgr&) = delete;
    GameMgr& operator=(const GameMgr&) = delete;

    /// Name of the garage scene.
    std::string garageName;
    /// Speed of the player's car in km/h, copied every frame.
    float currentSpeed = 0.0f;
    int score = 0;
    /// Coins counted during the run (shown on the over screen; the wallet gets a fixed 14).
    int coins = 0;
    /// The player's car in the driving scene (set when the car is spawned).
    engine::Ref<LineCarControl> lineCarControl;
    /// The trigger behind the player that returns traffic to the pools.
    engine::Ref<engine::GameObject> triggerHideCar;
    /// The scoring trigger, moved to the player's car every frame.
    engine::Ref<engine::GameObject> triggerScoreCar;
    /// The boost button is held.
    bool useFull = false;
    /// Engine time at which the run started.
    float startPlayTime = 0.0f;
    /// The run has ended in a crash.
    bool over = false;
    /// The driving scene plays the level chosen on the level-select screen instead of the
    /// endless road. Set by that screen, cleared by the garage's Play; not stored, so a fresh
    /// start always opens on the endless road.
    bool levelMode = false;

    ::GameState GameState() const { return gameState_; }
    void GameState(::GameState state) { gameState_ = state; }

    /// A new run with the spawned car: clears the run's counters, copies the current car's
    /// statistics into it, applies the mirror setting and fills the boost gauge.
    void InitPlayer();
    /// Once per frame in the driving scene: speed, score trigger, boost drain, display.
    void GameUpdate();
    /// Shows the speed and gear on the driving information display.
    void UpdateCurrentSpeed();
    /// Shows the score on the driving information display.
    void UpdateScore();
    /// Switches the boost on (only with reserve left) or off, with its sound.
    void CarFull(bool b);
    /// Ends the run: best score, 14 coins, the over screen.
    void CarCollision();
    /// Resumes the crashed run where it stopped.
    void CotinueGame();
    /// Reloads the driving scene for a new run.
    void Retry();
    /// Clears the run's counters and loads the driving scene.
    void StartGame();

private:
    LineCarControl* PlayerCar(const char* operation) const;

    ::GameState gameState_ = ::GameState::HOME;
};

// GameInterface: where the SDK delivers the reward of a rewarded video. The game installs its
// own receiver (GameInterfaceImp) at start-up; the base receives and ignores.
#pragma once

#include <memory>

class GameInterface {
public:
    GameInterface() = default;
    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;
    virtual ~GameInterface() = default;

    /// The installed receiver, or null before the game has installed one.
    static std::unique_ptr<GameInterface> gameInterface;

    /// Installs `instance` as the receiver, replacing (and ending) the previous one.
    static void SetInterface(std::unique_ptr<GameInterface> instance);

    /// A reward of `coins`; the base does nothing.
    virtual void AddCoins(int coins);
};

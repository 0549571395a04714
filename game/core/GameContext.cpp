/*
 * Brings up the game when a scene's context wakes. The first live context claims the static
 * reference, then records the package name, installs the reward receiver and creates the managers
 * that do not exist yet. Since GameServices owns those managers, they outlive the scene, and a
 * later scene's context finds them through their Instance pointers.
 */
#include "game/core/GameContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/core/CarManager.h"
#include "game/core/GameInterfaceImp.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "legacy/bridge/GameInterface.h"
#include "legacy/bridge/GameR.h"

engine::Ref<GameContext> GameContext::gameContext;

namespace {

template <typename T>
void CreateOnce() {
    // Relies on the constructor of T setting Instance, as GameMgr's does; without that, each new
    // scene would adopt another copy.
    if (!T::Instance) {
        GameServices::Adopt(std::make_unique<T>());
    }
}

}  // namespace

void GameContext::Awake() {
    engine::Screen::sleepTimeout(engine::Screen::NeverSleep);
    // The reference reads null after a scene change, so the next scene's context passes this test
    // and takes over.
    if (GameContext* live = gameContext.get(); live && live != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    gameContext = this;
    GameR::packageName = engine::Application::identifier();
    GameInterface::SetInterface(std::make_unique<GameInterfaceImp>());
    CreateOnce<CarManager>();
    CreateOnce<PlayerManager>();
    CreateOnce<SetManager>();
    CreateOnce<GameMgr>();
    CreateOnce<ResManager>();
    // Scaled time is global, so a value left by an earlier scene would otherwise carry over into
    // this one.
    engine::Time::timeScale(1.0f);
}

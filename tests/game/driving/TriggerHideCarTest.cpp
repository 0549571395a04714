// The hide trigger behind the player: traffic reaching it goes back to its pool (and off the
// active list); the AddTime object reaching it is switched off; the player's car is left alone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameMgr.h"
#include "game/core/PoolManager.h"
#include "game/driving/TriggerHideCar.h"
#include "tests/game/driving/TrafficFixture.h"

namespace {

using engine::GameObject;

class TriggerHideCarTest : public traffictest::TrafficFixture {};

TEST_F(TriggerHideCarTest, TrafficGoesBackToItsPoolAndAddTimeIsSwitchedOff) {
    GameObject* hide = GameObject::Create("HideTrigger");
    auto* box = hide->AddComponent<engine::BoxCollider>();
    box->isTrigger(true);
    box->size({24.0f, 6.0f, 4.0f});
    hide->AddComponent<TriggerHideCar>();

    PoolManager* pools = PoolManager::Instance();
    GameObject* car = pools->GetObject("CarAI0", true);
    Place(car, 2.0f, 0.0f, 30.0f);
    GameObject* addTime = GameObject::Create("AddTime");
    addTime->tag("AddTime");
    Place(addTime, -2.0f, 1.0f, 30.0f);
    addTime->AddComponent<engine::Rigidbody>()->isKinematic(true);
    auto* token = addTime->AddComponent<engine::BoxCollider>();
    token->isTrigger(true);
    GameObject* player = MakePlayer(6.0f, 30.0f);
    Steps(2);
    EXPECT_EQ(GameMgr::Instance->triggerHideCar.get(), hide);
    ASSERT_EQ(pools->carAIactive.size(), 1u);

    for (GameObject* go : {car, addTime, player}) {
        Place(go, go->transform()->position().x, go->transform()->position().y, 0.0f);
    }
    Steps(2);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(pools->carAIactive.empty());
    EXPECT_FALSE(addTime->activeSelf());
    EXPECT_TRUE(player->activeSelf());
}

}  // namespace

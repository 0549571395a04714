// Scoring: a traffic car lost by the score trigger at 80 km/h or more, before a crash, scores 5
// and 14 coins with the trigger's sound; at 79 km/h or after the crash it scores nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/core/GameMgr.h"
#include "game/driving/TriggerScore.h"
#include "tests/game/driving/TrafficFixture.h"

namespace {

using engine::GameObject;

class TriggerScoreTest : public traffictest::TrafficFixture {};

TEST_F(TriggerScoreTest, ACarLostAtEightyOrMoreScoresUntilTheCrash) {
    struct Case {
        float kmh;
        bool over;
        int score;
        int coins;
    };
    // 79 and 80 sit on either side of the threshold, so 80 itself must score; 160 with `over` set
    // shows that the crash outweighs any speed.
    const Case cases[] = {{79.0f, false, 0, 0}, {80.0f, false, 5, 14}, {160.0f, true, 0, 0}};
    // 8000 samples at 8000 per second last one second, so a sound started by the trigger is still
    // playing when it is checked two steps later.
    const auto coin =
        engine::AudioClip::Create("coin", std::vector<std::int16_t>(8000, 1000), 1, 8000);
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("ScoreTrigger");
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger(true);
        box->size({19.0f, 4.0f, 14.0f});
        auto* sound = go->AddComponent<engine::AudioSource>();
        sound->playOnAwake = false;
        sound->clip = coin.get();
        go->AddComponent<TriggerScore>();
        CarAI* car = MakeCar(2.0f, 0.0f, 0.0f);
        GameMgr& mgr = *GameMgr::Instance;
        // The manager outlives each pass of the loop; without the reset, the 5 and 14 of the
        // second case would still be there in the third, which expects 0.
        mgr.score = 0;
        mgr.coins = 0;
        mgr.currentSpeed = c.kmh;
        mgr.over = c.over;
        // The car has to be seen inside the box before it can be lost: the box reaches 7 either
        // way along z, and -30 is well outside.
        Steps(2);
        EXPECT_EQ(mgr.triggerScoreCar.get(), go);
        Place(car->gameObject(), 2.0f, 0.0f, -30.0f);  // passed
        Steps(2);
        EXPECT_EQ(mgr.score, c.score) << c.kmh << " km/h, over " << c.over;
        EXPECT_EQ(mgr.coins, c.coins) << c.kmh << " km/h, over " << c.over;
        EXPECT_EQ(sound->isPlaying(), c.score > 0);
        engine::Object::DestroyImmediate(go);
        engine::Object::DestroyImmediate(car->gameObject());
    }
}

}  // namespace

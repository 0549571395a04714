// Spawn points: the ten-car cap and its timers, a point that refuses while a traffic car is in
// its trigger and frees itself 1-3 s after the last one leaves (or is put away inside), the
// models a point draws (never 16 by default) and a pool whose car is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/core/PoolManager.h"
#include "game/driving/SpawnCar.h"
#include "game/driving/SpawnParent.h"
#include "tests/game/driving/TrafficFixture.h"

namespace {

using engine::GameObject;

class SpawnCarTest : public traffictest::TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        pools_ = PoolManager::Instance();
        GameObject* go = GameObject::Create("SpawnParent");
        Place(go, 0.0f, 0.0f, 200.0f);
        go->SetActive(false);
        group_ = go->AddComponent<SpawnParent>();
        GameObject* p = GameObject::Create("SpawnPoint");
        p->transform()->SetParent(go->transform(), false);
        auto* box = p->AddComponent<engine::BoxCollider>();
        box->isTrigger(true);
        box->size({19.0f, 4.0f, 12.0f});
        box->center({0.0f, 1.5f, 0.0f});
        point_ = p->AddComponent<SpawnCar>();
        group_->spawnCars.emplace_back(p);
    }
    /// Wakes the group and its point with these models.
    void Start(std::vector<int> models) {
        point_->strs = std::move(models);
        group_->gameObject()->SetActive(true);
        Frames(1);
    }
    /// Lets the point's wait run out and gives it one frame.
    void Due() {
        point_->timer = point_->restime + 1.0f;
        Frames(1);
    }
    /// `n` cars of the pool CarAI2 far down the road.
    void Traffic(int n) {
        for (int i = 0; i < n; ++i) {
            Place(pools_->GetObject("CarAI2", true), -6.0f, 0.0f, 1000.0f + 20.0f * i);
        }
    }
    void HideTraffic() {
        while (!pools_->carAIactive.empty()) {
            pools_->HideObjet(pools_->carAIactive.back().get(), true);
        }
    }
    size_t Made(const char* pool) const { return pools_->poolDict.at(pool)->PrefabList.size(); }

    PoolManager* pools_ = nullptr;
    SpawnParent* group_ = nullptr;
    SpawnCar* point_ = nullptr;
};

TEST_F(SpawnCarTest, TheTenCarCapStopsSpawningButNotTheTimers) {
    Start({0});
    EXPECT_GE(point_->restime, 2.0f);
    EXPECT_LE(point_->restime, 6.0f);
    struct Case {
        int active;
        size_t after;
    };
    for (const Case c : {Case{10, 10}, Case{9, 10}}) {
        HideTraffic();
        Traffic(c.active);
        Due();
        EXPECT_EQ(pools_->carAIactive.size(), c.after) << c.active << " active";
        EXPECT_LT(point_->timer, 0.1f);
        EXPECT_GE(point_->restime, 10.0f);
        EXPECT_LE(point_->restime, 15.0f);
    }
    ASSERT_EQ(Made("CarAI0"), 1u);
    GameObject* car = pools_->poolDict.at("CarAI0")->PrefabList.front().get();
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FLOAT_EQ(car->transform()->position().z, 200.0f) << "placed at the point";
    const float x = car->transform()->position().x;
    EXPECT_TRUE(x == -6.0f || x == -2.0f || x == 2.0f || x == 6.0f) << "on a lane, x = " << x;
}

TEST_F(SpawnCarTest, APointRefusesWhileACarIsInsideAndFreesItselfSoonAfter) {
    Start({0});
    Due();
    ASSERT_EQ(pools_->carAIactive.size(), 1u);
    GameObject* first = pools_->carAIactive.front().get();
    Steps(2);
    EXPECT_FALSE(point_->can);
    EXPECT_EQ(point_->aiList.size(), 1u);
    Due();
    EXPECT_EQ(pools_->carAIactive.size(), 1u) << "no spawn onto a car";
    Place(first, 2.0f, 0.0f, 150.0f);
    Steps(2);
    EXPECT_TRUE(point_->can);
    EXPECT_TRUE(point_->aiList.empty());
    EXPECT_GE(point_->restime, 1.0f);
    EXPECT_LE(point_->restime, 3.0f);
    // A car put away while inside sends no exit: the point lets go of it all the same.
    Due();
    ASSERT_EQ(pools_->carAIactive.size(), 2u);
    Steps(2);
    ASSERT_FALSE(point_->can);
    pools_->HideObjet(pools_->carAIactive.back().get(), true);
    Frames(1);
    EXPECT_TRUE(point_->can);
}

TEST_F(SpawnCarTest, APoolWithoutItsCarIsReportedOnceAndLeftOut) {
    Start({1, 2});
    EXPECT_FALSE(group_->CanSpawn(1));
    EXPECT_TRUE(group_->CanSpawn(2));
    for (int i = 0; i < 8; ++i) {
        Due();
        HideTraffic();
    }
    EXPECT_GE(Made("CarAI2"), 1u);
    EXPECT_EQ(Made("CarAI1"), 0u);
    const std::vector<engine::LogEntry> lines = log_.Entries();
    const auto named = std::count_if(lines.begin(), lines.end(), [](const engine::LogEntry& e) {
        return e.text.find("SpawnParent") != std::string::npos &&
               e.text.find("CarAI1") != std::string::npos;
    });
    EXPECT_EQ(named, 1);
}

TEST_F(SpawnCarTest, ModelSixteenIsNeverSpawned) {
    Start(SpawnCar{}.strs);
    EXPECT_EQ(std::count(point_->strs.begin(), point_->strs.end(), 16), 0);
    for (int i = 0; i < 200; ++i) {
        Due();
        HideTraffic();
    }
    EXPECT_GT(Made("CarAI0") + Made("CarAI2") + Made("CarAI17"), 0u);
    EXPECT_EQ(Made("CarAI16"), 0u);
}

}  // namespace

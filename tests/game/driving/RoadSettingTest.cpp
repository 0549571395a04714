// The road recycler: the first trigger only arms it, then each trigger moves the segment left
// furthest behind forward by `distance`, in order and round again, keeping the two moved last
// hidden (never with three segments or fewer); the player's entry into a segment's trigger
// drives it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/driving/RoadSetting.h"
#include "game/driving/TriggerNextRoad.h"
#include "tests/game/driving/TrafficFixture.h"

namespace {

using engine::GameObject;

class RoadSettingTest : public traffictest::TrafficFixture {
protected:
    /// `count` segments 60 m long from z = 0, recycled by `distance` = count · 60.
    RoadSetting* MakeRoad(int count) {
        GameObject* go = GameObject::Create("Segments");
        road_ = go->AddComponent<RoadSetting>();
        road_->distance = 60.0f * static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            GameObject* s = GameObject::Create("Segment");
            s->transform()->SetParent(go->transform(), false);
            s->transform()->localPosition({0.0f, 0.0f, 60.0f * static_cast<float>(i)});
            segments_.push_back(s);
            road_->roads.emplace_back(s);
        }
        return road_;
    }
    std::vector<float> Zs() const {
        std::vector<float> z;
        for (GameObject* s : segments_) {
            z.push_back(s->transform()->localPosition().z);
        }
        return z;
    }
    std::set<int> Hidden() const {
        std::set<int> h;
        for (size_t i = 0; i < segments_.size(); ++i) {
            if (!segments_[i]->activeSelf()) {
                h.insert(static_cast<int>(i));
            }
        }
        return h;
    }

    RoadSetting* road_ = nullptr;
    std::vector<GameObject*> segments_;
};

TEST_F(RoadSettingTest, SegmentsLeapForwardInOrderAndTheTwoMovedLastStayHidden) {
    MakeRoad(5);
    struct Move {
        std::vector<float> z;
        std::set<int> hidden;
    };
    const Move moves[] = {
        {{0, 60, 120, 180, 240}, {}},  // the first trigger arms the recycler
        {{300, 60, 120, 180, 240}, {0, 4}},
        {{300, 360, 120, 180, 240}, {1, 0}},
        {{300, 360, 420, 180, 240}, {2, 1}},
        {{300, 360, 420, 480, 240}, {3, 2}},
        {{300, 360, 420, 480, 540}, {4, 3}},
        {{600, 360, 420, 480, 540}, {0, 4}},  // after the last, the first again
    };
    for (size_t k = 0; k < std::size(moves); ++k) {
        road_->SetNextRoad();
        EXPECT_EQ(Zs(), moves[k].z) << "trigger " << k + 1;
        EXPECT_EQ(Hidden(), moves[k].hidden) << "trigger " << k + 1;
    }
    EXPECT_EQ(road_->currentRoad, 1);
}

TEST_F(RoadSettingTest, ThreeSegmentsAreMovedButNeverHidden) {
    MakeRoad(3);
    for (int k = 0; k < 5; ++k) {
        road_->SetNextRoad();
    }
    EXPECT_EQ(Zs(), (std::vector<float>{360, 240, 300}));
    EXPECT_TRUE(Hidden().empty());
}

TEST_F(RoadSettingTest, ThePlayerEnteringASegmentsTriggerDrivesTheRecycler) {
    MakeRoad(5);
    GameObject* trigger = GameObject::Create("NextRoad");
    trigger->transform()->SetParent(segments_[1]->transform(), false);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->isTrigger(true);
    box->size({19.0f, 3.0f, 2.0f});
    trigger->AddComponent<TriggerNextRoad>();
    GameObject* car = MakeCar(2.0f, 60.0f, 0.0f)->gameObject();
    Steps(2);
    EXPECT_EQ(road_->currentRoad, -1) << "traffic passing through does not count";
    car->SetActive(false);
    GameObject* player = MakePlayer(2.0f, 40.0f);
    Steps(2);
    EXPECT_EQ(road_->currentRoad, -1);
    Place(player, 2.0f, 0.0f, 60.0f);
    Steps(2);
    EXPECT_EQ(road_->currentRoad, 0);
}

}  // namespace

// The player car's contacts: the 15 m/s crash rule against traffic, walls scraping every 10 m,
// the crashed car coasting, the result coming 2 s of real time later even with time frozen, and
// a car whose prefab lacks its parts still driving and naming each missing part once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"
#include "game/driving/CarAI.h"
#include "tests/game/driving/DrivingFixture.h"

namespace {

using drivingtest::DrivingFixture;
using Sounds = std::vector<std::string>;

class LineCarContacts : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        car_ = MakeCar(200.0f);
        pedals().accel = 0.5f;  // keeps the speed
    }
    /// What the car's collider reports when it touches `other`.
    static engine::Collision Touching(engine::GameObject* other) {
        engine::Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        return c;
    }
    engine::GameObject* Traffic(float speed) {
        engine::GameObject* go = engine::GameObject::Create("Traffic");
        go->tag("AI");
        go->AddComponent<CarAI>()->speed = speed;
        return go;
    }
    bool Over() const { return GameMgr::Instance->over; }

    LineCarControl* car_ = nullptr;
};

TEST_F(LineCarContacts, OnlyATrafficCarClosingFasterThanFifteenMetresASecondEndsTheRun) {
    struct Case {
        const char* what;
        float speed;
        float trafficSpeed;
        bool crash;
    };
    const std::vector<Case> cases = {
        {"closing at exactly 15 m/s only touches", 25.0f, 10.0f, false},
        {"closing just above 15 m/s crashes", 25.5f, 10.0f, true},
        {"a car overtaking the player only touches", 10.0f, 20.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMgr::Instance->over = false;
        car_->speed = c.speed;
        engine::Collision hit = Touching(Traffic(c.trafficSpeed));
        car_->OnCollisionEnter(hit);
        const Sounds expected = c.crash ? Sounds{"ZQ", "Collsion"} : Sounds{"ZQ"};
        EXPECT_EQ(OneShots(), expected);
        EXPECT_EQ(Over(), c.crash);
        Frames(100);  // the sounds end
    }
    // A second traffic collider of a car already crashed starts no second result.
    GameMgr::Instance->over = true;
    car_->speed = 30.0f;
    engine::Collision again = Touching(Traffic(0.0f));
    car_->OnCollisionEnter(again);
    EXPECT_EQ(OneShots(), Sounds{"ZQ"});
}

TEST_F(LineCarContacts, AWallScrapesOncePerTenMetresDrivenAlongIt) {
    engine::GameObject* wall = engine::GameObject::Create("Barrier");
    wall->tag("Wall");
    engine::Collision touch = Touching(wall);
    car_->speed = 16.0f;  // one scrape per 0.625 s
    car_->OnCollisionEnter(touch);
    EXPECT_EQ(OneShots(), Sounds{"ZQ"});
    Frames(60);

    struct Scraper : engine::Behaviour {
        LineCarControl* car = nullptr;
        engine::Collision touch;
        int stays = 0;
        void FixedUpdate() override {
            car->OnCollisionStay(touch);
            ++stays;
        }
    };
    auto* scraper = car_->gameObject()->AddComponent<Scraper>();
    scraper->car = car_;
    scraper->touch = touch;
    int scrapes = 0;
    while (scraper->stays < 100) {  // 2 s along the wall: 32 m
        const size_t before = OneShots().size();
        Frames(1);
        scrapes += OneShots().size() > before ? 1 : 0;
    }
    EXPECT_EQ(scrapes, 3);
    EXPECT_FALSE(Over());
}

TEST_F(LineCarContacts, ACrashedCarCoastsAndItsResultComesTwoRealSecondsLater) {
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(car_->transform(), false);
    car_->Body = body->transform();
    Player& player = PlayerManager::Instance->player;
    const int wallet = player.tCoins;

    car_->speed = 30.0f;
    engine::Collision hit = Touching(Traffic(5.0f));
    car_->OnCollisionEnter(hit);
    ASSERT_TRUE(Over());
    Steps(50);  // 1 s: the car slows towards 2 m/s and the body slides back 5 units
    EXPECT_NEAR(car_->speed, 2.0f, 0.2f);
    EXPECT_NEAR(body->transform()->localPosition().z, -5.0f, 0.06f);

    // Time frozen (a pause, the over screen): the result still comes on real time.
    engine::Time::timeScale(0.0f);
    Frames(50);  // 1.83 s of real time since the crash
    EXPECT_EQ(player.tCoins, wallet) << "not yet";
    Frames(15);
    EXPECT_EQ(player.tCoins, wallet + 14) << "the result credits the wallet";
}

TEST_F(LineCarContacts, ACarWithoutItsPartsStillDrivesAndNamesEachMissingPartOnce) {
    // The fixture's car has none of its scene parts.
    for (const char* part : {"cameraObj", "backCamera", "Body", "bodyMaterial", "steeringWheel",
                             "speedPointer", "gearPointer"}) {
        EXPECT_EQ(log_.Count(std::string("has no ") + part + ";"), 1) << part;
    }
    pedals().accel = 1.0f;
    pedals().steer = 1.0f;
    car_->bodyRotationY = 10.0f;
    Steps(100);
    EXPECT_GT(car_->CurrentSpeed(), 28.0f);
    EXPECT_GT(car_->transform()->position().x, 0.5f);
    for (const char* part : {"Body", "speedPointer"}) {
        EXPECT_EQ(log_.Count(std::string("has no ") + part + ";"), 1) << part;
    }
}

}  // namespace

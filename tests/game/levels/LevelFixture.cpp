/*
 * Builds a fresh world for each level test and drives the parking car through it. SetUp registers
 * the component types, clears services and stored preferences, then creates the world, its audio
 * and physics, the game's managers, the ground and the car; TearDown undoes this with the world
 * last. Tests add a layout or obstacles and move the car with Hold or Place, both of which advance
 * time through Steps. Objects made here belong to the world, so the returned pointers are not for
 * the caller to free.
 */
#include "tests/game/levels/LevelFixture.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Transform.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "game/core/SetManager.h"
#include "game/levels/CollisionItem.h"
#include "game/levels/ParkingTrigger.h"
#include "game/levels/TriggerFrontBack.h"
#include "tests/game/driving/LevelCarKit.h"

namespace leveltest {

void LevelFixture::SetUp() {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    RegisterGameTypes();
    // Services and preferences outlast a single test, so both are cleared before the new managers
    // are made; otherwise progress or counters from an earlier test could leak in.
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    engine::WorldOptions options;
    options.assetsDir = LR_SOURCE_DIR "/assets";
    world_ = std::make_unique<engine::World>(options);
    audio_ = engine::InstallAudio(*world_, {engine::AudioOutput::None});
    physics_ = engine::InstallPhysics(*world_);
    GameServices::Adopt(std::make_unique<CarManager>());
    GameServices::Adopt(std::make_unique<PlayerManager>());
    GameServices::Adopt(std::make_unique<SetManager>());
    GameServices::Adopt(std::make_unique<GameMgr>());
    drivingtest::MakeGround();
    car_ = drivingtest::MakeParkingCar();
    // One frame lets the car and the managers start before the test body touches them.
    Frames(1);
}

// Services go first, while the world they may refer to still exists; physics and audio were
// installed on the world, so they go before it.
void LevelFixture::TearDown() {
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    physics_.reset();
    audio_.reset();
    world_.reset();
}

// Counts by the physics clock, because a frame need not contain a 0.02 s step. From 1.00 with `n`
// = 2 the target is 1.039999; the small margin keeps a clock that lands a hair under 1.04 from
// costing an extra step.
void LevelFixture::Steps(int n) {
    const double until = world_->time().fixedTime + 0.02 * n - 1e-6;
    while (world_->time().fixedTime < until) {
        Frames(1);
    }
}

namespace {
engine::GameObject* Volume(engine::GameObject* parent, const char* name, engine::Vector3 at,
                           engine::Vector3 size) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetParent(parent->transform());
    // Set after parenting and through `position`, so `at` is a world position.
    g->transform()->position(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size(size);
    box->isTrigger(true);
    return g;
}
}  // namespace

// The layout is inactive while it is put together, so triggers and manager wake with their links
// and numbers already set. Parts switched off in `parts` are simply not created, which gives tests
// an incomplete place.
ParkingManager* LevelFixture::MakeLayout(const LayoutParts& parts) {
    engine::GameObject* layout = engine::GameObject::Create("Layout");
    layout->SetActive(false);
    engine::GameObject* managerGo = engine::GameObject::Create("Manager");
    managerGo->tag("Manager");
    managerGo->transform()->SetParent(layout->transform());
    auto* manager = managerGo->AddComponent<ParkingManager>();
    // With `kPlaceZ` at 10 the corners lie at z = 11.6 and 8.4. The order matters: index 0 to 3
    // becomes `tNum` 1 to 4, far pair first, left before right.
    const engine::Vector3 corners[4] = {{-0.7f, 0.5f, kPlaceZ + 1.6f},
                                        {0.7f, 0.5f, kPlaceZ + 1.6f},
                                        {-0.7f, 0.5f, kPlaceZ - 1.6f},
                                        {0.7f, 0.5f, kPlaceZ - 1.6f}};
    for (int i = 0; i < 4; ++i) {
        if (parts.corners[i]) {
            auto* t = Volume(layout, "Corner", corners[i], {0.4f, 1, 0.4f})
                          ->AddComponent<ParkingTrigger>();
            t->tNum = i + 1;
            t->tManager = manager;
        }
    }
    for (TriggerType type : {TriggerType::Front, TriggerType::Back}) {
        if ((type == TriggerType::Front && !parts.front) ||
            (type == TriggerType::Back && !parts.back)) {
            continue;
        }
        // The zones are centred at z = 11.9 and 8.1, just beyond the corner volumes' centres.
        const float z = kPlaceZ + (type == TriggerType::Front ? 1.9f : -1.9f);
        auto* zone =
            Volume(layout, "Zone", {0, 0.5f, z}, {2.0f, 1, 0.8f})->AddComponent<TriggerFrontBack>();
        zone->manager = manager;
        zone->triggerType = type;
    }
    layout->SetActive(true);
    return manager;
}

engine::GameObject* LevelFixture::MakeObstacle(engine::Vector3 pos) {
    engine::GameObject* g = engine::GameObject::Create("Cone");
    g->transform()->position(pos);
    g->AddComponent<engine::BoxCollider>()->size({0.5f, 1.0f, 0.5f});
    g->AddComponent<CollisionItem>();
    return g;
}

void LevelFixture::Hold(float steer, float motor, int brake, int steps) {
    for (int i = 0; i < steps; ++i) {
        // The controls are given again before every step, so they hold for the whole run.
        car_->Drive(steer, motor, brake);
        Steps(1);
    }
}

// Writes the pose to both body and transform so neither keeps the old one, and clears the
// velocities so no earlier motion carries over. The braked 25 steps, half a second, let the car
// settle and the triggers at the new spot fire, so callers can check results straight away.
void LevelFixture::Place(engine::Vector3 pos, float yaw) {
    engine::Rigidbody* body = car_->body();
    body->position(pos);
    body->rotation(engine::Quaternion::Euler(0, yaw, 0));
    body->velocity(engine::Vector3::zero());
    body->angularVelocity(engine::Vector3::zero());
    car_->transform()->position(pos);
    car_->transform()->rotation(engine::Quaternion::Euler(0, yaw, 0));
    Hold(0, 0, 1, 25);
}

}  // namespace leveltest

/*
 * Builds a fresh world for each traffic test, fills it with services and a four-lane road, and
 * takes it down again in an order that respects what depends on what. Traffic cars come by two
 * routes: the pool loads them from JSON prefabs written to the scratch folder, while MakeCar
 * assembles the same parts in code, so a change to sizes or triggers belongs in both. Time moves
 * on only through frames, and Steps turns a count of physics steps into as many frames as that
 * takes.
 */
#include "tests/game/driving/TrafficFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderTypes.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "game/driving/AIBackTrigger.h"
#include "game/driving/AIFrontTrigger.h"
#include "game/driving/AISpeedTtigger.h"
#include "game/driving/RoadSetting.h"

namespace traffictest {
namespace {

using engine::GameObject;
using engine::Vector3;

// The folder is made first because an ofstream does not create one. The stream is a temporary, so
// the text is flushed and the file closed before the function returns.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The shipped traffic cars' parts: kinematic body, solid box, the marker, the car, and the front
// (9 m), back (14 m) and speed (7 m) triggers.
constexpr const char* kTestCar = R"({
  "name": "TestCar", "tag": "AI",
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "BoxCollider", "size": [1.8, 1.5, 4.0], "center": [0, 0.75, 0]},
    {"type": "AI"}, {"type": "CarAI"}],
  "children": [
    {"name": "lightRed"}, {"name": "lightYellow"},
    {"name": "FrontTrigger", "position": [0, 1, 6.5], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 9]}, {"type": "AIFrontTrigger"}]},
    {"name": "BackTrigger", "position": [0, 1, -9], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2.6, 2, 14]}, {"type": "AIBackTrigger"}]},
    {"name": "SpeedTrigger", "position": [0, 1, -5.5], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 7]}, {"type": "AISpeedTtigger"}]}]
})";

// CarAI1 names an asset that SetUp does not write, which gives the tests a pool whose car cannot
// be loaded. MaxCount is 12, above the ten CarAI2 cars SpawnCarTest has out at once.
constexpr const char* kPool = R"({
  "name": "pool",
  "components": [{"type": "ObjectPoolList", "PoolList": [
    {"Name": "CarAI0", "Prefab": {"asset": "TestCar"}, "MaxCount": 12},
    {"Name": "CarAI1", "Prefab": {"asset": "NoSuchCar"}, "MaxCount": 12},
    {"Name": "CarAI2", "Prefab": {"asset": "TestCar"}, "MaxCount": 12},
    {"Name": "CarAI16", "Prefab": {"asset": "TestCar"}, "MaxCount": 12},
    {"Name": "CarAI17", "Prefab": {"asset": "TestCar"}, "MaxCount": 12}]}]
})";

// The position is local to the car, whose body reaches from z = -2 to 2. The front box at 6.5, 9 m
// long, covers 2 to 11; the back box covers -16 to -2 and the speed box -9 to -2, so they begin at
// the bumpers. The caller adds the script to the returned object.
GameObject* Trigger(GameObject* car, const char* name, Vector3 at, Vector3 size) {
    GameObject* t = GameObject::Create(name);
    t->transform()->SetParent(car->transform(), false);
    t->transform()->localPosition(at);
    auto* box = t->AddComponent<engine::BoxCollider>();
    box->isTrigger(true);
    box->size(size);
    return t;
}

}  // namespace

void TrafficFixture::SetUp() {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAudioTypes();
    RegisterGameTypes();
    // Services and preferences outlive a single world, so leftovers of an earlier test are cleared
    // before new ones are made. The fixed seed below makes random draws repeat from run to run.
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    engine::Random::InitState(18);
    WriteText(assets_ / "Resources/TestCar.prefab", kTestCar);
    WriteText(assets_ / "Resources/pool.prefab", kPool);
    engine::WorldOptions options;
    options.assetsDir = assets_.path().string();
    world_ = std::make_unique<engine::World>(options);
    audio_ = engine::InstallAudio(*world_, {engine::AudioOutput::None});
    physics_ = engine::InstallPhysics(*world_);
    GameServices::Adopt(std::make_unique<CarManager>());
    GameServices::Adopt(std::make_unique<PlayerManager>());
    GameServices::Adopt(std::make_unique<SetManager>());
    GameServices::Adopt(std::make_unique<GameMgr>());
    GameServices::Adopt(std::make_unique<ResManager>());
    GameObject* road = GameObject::Create("Road");
    // Switched off while the component is added, so that it wakes with its lanes already filled
    // in.
    road->SetActive(false);
    road->AddComponent<RoadSetting>()->roadWay = {-6.0f, -2.0f, 2.0f, 6.0f};
    road->SetActive(true);
    Frames(1);
}

// Services go while the world still exists, then physics and audio, which were installed on that
// world, and the world itself last.
void TrafficFixture::TearDown() {
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    physics_.reset();
    audio_.reset();
    world_.reset();
}

void TrafficFixture::Steps(int n) {
    // Counts simulated time, not frames, since a frame need not hold exactly one step. From 0.10,
    // two steps aim just below 0.14; without the small margin, a rounded sum slightly under 0.14
    // would cost an extra step.
    const double until = world_->time().fixedTime + kStep * n - 1e-6;
    while (world_->time().fixedTime < until) {
        Frames(1);
    }
}

void TrafficFixture::Place(GameObject* go, float x, float y, float z) {
    go->transform()->position(Vector3{x, y, z});
}

CarAI* TrafficFixture::MakeCar(float x, float z, float speed, AIType type, bool speedAround) {
    GameObject* go = GameObject::Create("Car");
    go->SetActive(false);  // wakes whole, as a pool's copy does
    go->tag("AI");
    Place(go, x, 0.0f, z);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic(true);
    body->useGravity(false);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size({1.8f, 1.5f, 4.0f});
    box->center({0.0f, 0.75f, 0.0f});
    GameObject::Create("lightRed")->transform()->SetParent(go->transform(), false);
    GameObject::Create("lightYellow")->transform()->SetParent(go->transform(), false);
    auto* car = go->AddComponent<CarAI>();
    Trigger(go, "FrontTrigger", {0, 1, 6.5f}, {2, 2, 9})->AddComponent<AIFrontTrigger>();
    Trigger(go, "BackTrigger", {0, 1, -9}, {2.6f, 2, 14})->AddComponent<AIBackTrigger>();
    // The surrounding box reaches 5 m to each side and 7 m ahead and behind. With lanes 4 m apart,
    // a car in the next lane starts 3.1 m away and so falls inside it.
    Trigger(go, "SpeedTrigger", speedAround ? Vector3{0, 1, 0} : Vector3{0, 1, -5.5f},
            speedAround ? Vector3{10, 2, 14} : Vector3{2, 2, 7})
        ->AddComponent<AISpeedTtigger>();
    go->SetActive(true);
    Frames(1);  // started: the first-start lane is drawn here; put the car back where it was
    Place(go, x, 0.0f, z);
    // Set after the first frame, so that the component's own start cannot overwrite them.
    car->temp = x;
    car->type = type;
    car->speed = speed;
    return car;
}

GameObject* TrafficFixture::MakePlayer(float x, float z) {
    GameObject* go = GameObject::Create("Player");
    go->tag("Player");
    Place(go, x, 0.0f, z);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->useGravity(false);
    // The centre is half the height, so the box stands on y = 0. This fixture makes no ground, and
    // without gravity the car stays where it is put.
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size({1.8f, 1.4f, 4.2f});
    box->center({0.0f, 0.7f, 0.0f});
    return go;
}

}  // namespace traffictest

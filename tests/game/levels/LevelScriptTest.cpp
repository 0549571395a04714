// Every level layout is won by its recorded input script, driven with the shipped parking car.
// The layout prefab is made as the level loader makes it, the car prefab is put at the layout's
// "CarStart", and the script's keys drive it as the key bindings press the on-screen controls:
// W/Up throttle (backwards while the reverse toggle R is on), S/Down brake, A/Left and D/Right
// steer (the arrow buttons at full lock).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "game/driving/Trailer.h"
#include "game/levels/CheckpointManager.h"
#include "game/levels/LevelCounters.h"
#include "tests/game/levels/LevelFixture.h"

namespace leveltest {
namespace {

struct LevelCase {
    const char* prefab;
    const char* script;
};

const LevelCase kLevels[] = {
    {"Levels/Level1", "level1.jsonl"},    // straight ahead into a place
    {"Levels/Level2", "level2.jsonl"},    // a right turn into a place across the lot
    {"Levels/Level3", "level3.jsonl"},    // between four guarded cones
    {"Levels/Level4", "level4.jsonl"},    // backing in within 0:30
    {"Levels/Level5", "level5.jsonl"},    // a checkpoint course ending in a place
    {"Levels/Level6", "level6.jsonl"},    // a turn between guarded cones within 0:25
    {"Levels/Level7", "level7.jsonl"},    // hitching a trailer and towing it into the place
    {"Levels/Level8", "level8.jsonl"},    // a left turn between guarded cones within 0:20
    {"Levels/Level9", "level9.jsonl"},    // an S-bend course into a guarded place within 0:30
    {"Levels/Level10", "level10.jsonl"},  // a trailer towed through a course, guarded, 0:25
};

// The controls the held keys amount to, as the on-screen buttons would set them.
struct Keys {
    bool throttle = false, brake = false, left = false, right = false, reversing = false;

    void Apply(const engine::ScriptEvent& e) {
        const bool down = e.kind == engine::ScriptEvent::Kind::KeyDown;
        switch (e.key) {
            case engine::KeyCode::W:
            case engine::KeyCode::UpArrow:
                throttle = down;
                break;
            case engine::KeyCode::S:
            case engine::KeyCode::DownArrow:
                brake = down;
                break;
            case engine::KeyCode::A:
            case engine::KeyCode::LeftArrow:
                left = down;
                break;
            case engine::KeyCode::D:
            case engine::KeyCode::RightArrow:
                right = down;
                break;
            case engine::KeyCode::R:
                if (down) {
                    reversing = !reversing;
                }
                break;
            default:
                break;
        }
    }
    float Steer() const { return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f); }
    float Motor() const { return throttle ? (reversing ? -1.0f : 1.0f) : 0.0f; }
};

class LevelScriptTest : public LevelFixture, public ::testing::WithParamInterface<LevelCase> {
protected:
    engine::GameObject* MakeLevel(const char* prefab) {
        engine::GameObject* original = engine::Resources::Load<engine::GameObject>(prefab);
        auto* shipped = engine::Resources::Load<engine::GameObject>("ParkingCar");
        if (!original || !shipped) {
            return nullptr;
        }
        engine::Object::Destroy(car_->gameObject());  // the fixture's own car makes way
        Frames(1);
        engine::GameObject* level = engine::Instantiate(*original);
        engine::Transform* start = level->transform()->Find("CarStart");
        if (!start) {
            return nullptr;
        }
        car_ = engine::Instantiate(*shipped, start->position(), start->rotation())
                   ->GetComponent<ParkingCar>();
        Frames(1);
        Place(start->position(), start->eulerAngles().y);
        return level;
    }

    // Replays the script one physics step at a time, then lets the car stand for the countdown.
    void Replay(const engine::InputScript& script, ParkingManager* manager) {
        const bool trace = std::getenv("LR_LEVEL_TRACE") != nullptr;
        Keys keys;
        std::size_t next = 0;
        const auto& events = script.events();
        const double end = (events.empty() ? 0.0 : events.back().time) + 6.0;
        int step = 0;
        for (double t = 0.0; t < end && !(manager && manager->FinisheD); t += 0.02, ++step) {
            while (next < events.size() && events[next].time <= t) {
                keys.Apply(events[next++]);
            }
            car_->Drive(keys.Steer(), keys.Motor(), keys.brake ? 1 : 0);
            Steps(1);
            if (trace && step % 25 == 0) {
                const engine::Vector3 p = car_->transform()->position();
                std::printf("t=%5.2f pos=(%6.2f, %6.2f) yaw=%6.1f v=%5.2f", t, p.x, p.z,
                            car_->transform()->eulerAngles().y, car_->ForwardSpeed());
                if (Trailer* trailer = engine::FindObjectOfType<Trailer>(true)) {
                    const engine::Vector3 q = trailer->transform()->position();
                    std::printf(" trailer=(%6.2f, %6.2f)", q.x, q.z);
                }
                if (manager) {
                    std::printf(" corners %d%d%d%d front %d back %d", manager->t0, manager->t1,
                                manager->t2, manager->t3, manager->tFront, manager->tBack);
                }
                std::printf("\n");
            }
        }
    }
};

TEST_P(LevelScriptTest, ScriptWinsTheLevel) {
    const LevelCase& c = GetParam();
    engine::GameObject* level = MakeLevel(c.prefab);
    ASSERT_NE(level, nullptr) << c.prefab;
    Frames(1);
    const std::string path = std::string(LR_SOURCE_DIR "/tests/game/levels/scripts/") + c.script;
    std::optional<engine::InputScript> script = engine::InputScript::Load(path);
    ASSERT_TRUE(script.has_value()) << path;
    EXPECT_EQ(script->errorCount(), 0);

    auto managers = level->GetComponentsInChildren<ParkingManager>(true);
    ASSERT_EQ(managers.size(), 1u) << "a level is one parking task";
    ParkingManager* manager = managers.front();
    EXPECT_TRUE(manager->Winnable());
    // A hitched trailer moves under the car, so its layout is looked at before the drive.
    std::vector<engine::Ref<Trailer>> trailers;
    for (Trailer* trailer : level->GetComponentsInChildren<Trailer>(true)) {
        trailers.emplace_back(trailer);
    }
    Replay(*script, manager);

    EXPECT_TRUE(manager->FinisheD)
        << c.prefab << " not won; car at " << car_->transform()->position().x << ", "
        << car_->transform()->position().z;
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalPassed), 1);
    EXPECT_EQ(LevelCounters::Get(LevelCounters::kTotalFailed), 0);
    EXPECT_EQ(manager->CollisionCount, 0);
    for (CheckpointManager* course : level->GetComponentsInChildren<CheckpointManager>(true)) {
        EXPECT_EQ(course->currentCheckpoint, static_cast<int>(course->checkpoints.size()))
            << "every checkpoint passed";
    }
    for (const engine::Ref<Trailer>& trailer : trailers) {
        ASSERT_TRUE(trailer);
        EXPECT_TRUE(trailer->isActive) << "the trailer was towed in, not left behind";
    }
}

std::string LevelName(const ::testing::TestParamInfo<LevelCase>& param) {
    const std::string name = param.param.prefab;
    return name.substr(name.find('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScriptTest, ::testing::ValuesIn(kLevels), LevelName);

// The driving scene's loader lists exactly these layouts, in level order.
TEST(LevelList, SceneLoaderListsEveryLayoutInOrder) {
    std::ifstream in(LR_SOURCE_DIR "/assets/Scenes/Highway.json");
    ASSERT_TRUE(in) << "the driving scene";
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::vector<std::string> listed;
    for (const auto& object : scene.at("objects")) {
        if (object.value("name", "") != "LevelLoader") {
            continue;
        }
        for (const auto& component : object.at("components")) {
            if (component.value("type", "") == "LevelLoader") {
                listed = component.at("LevelPrefabs").get<std::vector<std::string>>();
            }
        }
    }
    std::vector<std::string> expected;
    for (const LevelCase& c : kLevels) {
        expected.emplace_back(c.prefab);
    }
    EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace leveltest

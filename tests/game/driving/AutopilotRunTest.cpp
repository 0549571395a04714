// The autopilot plays the shipped driving scene headless as `--demo` does: it overtakes traffic
// and sooner or later crashes, and a second run with the same seed repeats it exactly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/driving/Autopilot.h"
#include "game/driving/GamePlay.h"
#include "game/driving/RoadSetting.h"
#include "legacy/bridge/BridgeTypes.h"

namespace {

constexpr std::uint64_t kSeed = 5;
constexpr float kSegmentLength = 60.0f;
/// The autopilot looks away more often the longer it drives: it crashes well within this.
constexpr double kLongest = 400.0;

/// How far the road reaches beyond the player's car, m.
float RoadAhead(const GamePlay& play) {
    float end = 0.0f;
    if (const RoadSetting* road = RoadSetting::Instance.get()) {
        for (const auto& segment : road->roads) {
            end = std::max(end, segment->transform()->position().z + kSegmentLength);
        }
    }
    return end - play.car->transform()->position().z;
}

/// One headless demo of the shipped Highway scene, until a second after its crash or for
/// `seconds` of simulated time at most; the report's "run" object.
nlohmann::json PlayDemo(std::uint64_t seed, double seconds = kLongest) {
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    engine::Random::InitState(seed);
    engine::WorldOptions options;
    options.assetsDir = LR_SOURCE_DIR "/assets";
    nlohmann::json run;
    {
        engine::World world(options);
        auto physics = engine::InstallPhysics(world);
        auto input = engine::InstallInput(world);
        auto ui = engine::InstallUi(world);
        auto audio = engine::InstallAudio(world, {engine::AudioOutput::None});
        std::string error;
        EXPECT_TRUE(world.scenes().LoadNow("Highway", error)) << error;
        Autopilot::Attach();
        double crashedAt = -1.0;
        while (world.time().realtime < seconds &&
               (crashedAt < 0.0 || world.time().realtime < crashedAt + 1.0)) {
            world.Frame();
            const GamePlay* play = GamePlay::Instance.get();
            if (crashedAt < 0.0 && play && play->run.crashes() > 0) {
                crashedAt = world.time().realtime;
            }
        }
        if (const GamePlay* play = GamePlay::Instance.get()) {
            run = play->run.ToJson();
            EXPECT_GT(RoadAhead(*play), 200.0f) << "the road recycles ahead of the car";
        }
        world.Clear();
    }
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    return run;
}

TEST(AutopilotRun, ASeededDemoOvertakesCrashesAndRepeatsExactly) {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    RegisterBridgeTypes();
    RegisterGameTypes();
    engine::LogCapture log;
    const nlohmann::json first = PlayDemo(kSeed);
    ASSERT_FALSE(first.is_null()) << "no run was played";
    EXPECT_GT(first["overtaken"].get<int>(), 5);
    EXPECT_GT(first["score"].get<int>(), 0) << "overtakes at 80 km/h and more score";
    EXPECT_EQ(first["crashes"], 1);
    EXPECT_TRUE(first["ended"].get<bool>());
    EXPECT_GT(first["crashTime"].get<double>(), 5.0);
    EXPECT_GT(first["distance"].get<double>(), 200.0);
    EXPECT_GE(first["topSpeed"].get<double>(), 80.0);
    const nlohmann::json second = PlayDemo(kSeed);
    EXPECT_EQ(second, first) << "first: " << first.dump() << "\nsecond: " << second.dump();
    EXPECT_NE(PlayDemo(kSeed + 1, 30.0)["distance"], PlayDemo(kSeed, 30.0)["distance"])
        << "another seed plays another run";
}

}  // namespace

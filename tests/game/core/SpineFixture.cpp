/*
 * Builds and clears the surroundings the core tests share: sample assets on disk, the process-wide
 * services and a world with silent audio. The scratch folder is a fixture member, so it is written
 * before SetUp points the world at it and removed after TearDown. SetUp does not create the
 * services; a test calls CreateServices itself and may first store the preferences they read at
 * start.
 */
#include "tests/game/core/SpineFixture.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "game/core/CarManager.h"
#include "game/core/GameContext.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "legacy/bridge/GameInterface.h"
#include "legacy/bridge/GameR.h"

namespace spinetest {
namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The samples are constant, mono at 8000 Hz, so 8000 frames last one second and 800 a tenth. If
// the file can't be opened, the assertion fails the test and leaves this function.
void WriteTone(const std::filesystem::path& path, int frames) {
    std::filesystem::create_directories(path.parent_path());
    engine::WavWriter wav;
    ASSERT_TRUE(wav.Open(path.string(), 1, 8000));
    std::vector<std::int16_t> samples(static_cast<size_t>(frames), 1000);
    wav.Write(samples.data(), samples.size());
    wav.Close();
}

}  // namespace

ScratchAssets::ScratchAssets() {
    // The process id separates test programs running side by side, and the counter separates
    // folders made within one process.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("lr-spine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const auto res = root_ / "Resources";
    WriteTone(res / "Sounds" / "music_muscle.wav", 8000);
    WriteTone(res / "Sounds" / "click.wav", 800);
    WriteText(res / "PoolCar.prefab", R"({"name": "PoolCar", "tag": "AI"})");
    WriteText(res / "pool.prefab", R"({
  "name": "pool",
  "components": [{
    "type": "ObjectPoolList",
    "PoolList": [
      {"Name": "CarAI0", "Prefab": {"asset": "PoolCar"}, "MaxCount": 4},
      {"Name": "CarAI0", "Prefab": {"asset": "PoolCar"}, "MaxCount": 9},
      {"Name": "CarAI1", "Prefab": {"asset": "PoolCar"}, "MaxCount": 2}
    ]
  }]
})");
}

ScratchAssets::~ScratchAssets() {
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // must not escape a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ResetGameProcess() {
    GameServices::Shutdown();
    GameInterface::SetInterface(nullptr);
    GameR::packageName = "test";
    GameR::gameState = GameStateQuor::NONE;
    engine::Screen::sleepTimeout(engine::Screen::SystemSetting);
    // Comes after the shutdown so that anything stored on the way out is wiped too.
    engine::PlayerPrefs::DeleteAll();
}

void CreateServices() {
    GameServices::Adopt(std::make_unique<CarManager>());
    GameServices::Adopt(std::make_unique<PlayerManager>());
    GameServices::Adopt(std::make_unique<SetManager>());
    GameServices::Adopt(std::make_unique<GameMgr>());
    GameServices::Adopt(std::make_unique<ResManager>());
}

void SpineFixture::SetUp() {
    engine::RegisterAudioTypes();
    RegisterGameTypes();
    // Clears what earlier tests left before the new world exists.
    ResetGameProcess();
    engine::WorldOptions options;
    options.assetsDir = assets_.root().string();
    world_ = std::make_unique<engine::World>(options);
    audio_ = engine::InstallAudio(*world_, {engine::AudioOutput::None});
}

void SpineFixture::TearDown() {
    // Services go first, then audio, then the world that audio was installed in.
    ResetGameProcess();
    audio_.reset();
    world_.reset();
}

}  // namespace spinetest

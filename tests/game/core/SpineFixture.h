// SpineFixture: a fresh world (simulated clock, silent audio) over a scratch assets folder, an
// empty preference store, and none of the process-wide game services; all undone afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace spinetest {

/// A scratch assets folder: Resources/Sounds/{music_muscle,click}.wav, a car prefab "PoolCar"
/// and a pool asset "pool" whose second entry repeats the first entry's name.
class ScratchAssets {
public:
    ScratchAssets();
    ~ScratchAssets();
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

/// Puts the process-wide game state back to a fresh start (services, prefs, bridge, statics).
void ResetGameProcess();

/// Creates the services as the bootstrap does: CarManager, PlayerManager, SetManager, GameMgr,
/// ResManager.
void CreateServices();

class SpineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *world_; }
    void Frames(int n) { world_->RunFrames(n); }

    ScratchAssets assets_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::AudioSystem> audio_;
    engine::LogCapture log_;
};

}  // namespace spinetest

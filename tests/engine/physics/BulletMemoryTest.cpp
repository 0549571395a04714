// The physics library's memory through the block pool: installed once a physics world exists,
// worlds built and torn down again served from the free lists, and a block from the library's
// default allocator (taken before the pool went in) freed the way it was allocated.
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using lrtest::BodyKind;
using lrtest::PhysicsTest;

namespace {

/// A small scene of every kind of body, a few steps, then the physics world goes.
class WorldCycleTest : public PhysicsTest {
protected:
    void Cycle() {
        physics_ = InstallPhysics(world());
        for (int i = 0; i < 6; ++i) {
            const auto kind = static_cast<BodyKind>(i % 3);
            Box("Box" + std::to_string(i), {static_cast<float>(i) * 0.5f, 0, 0}, kind, i == 4);
        }
        Steps(5);
        physics_.reset();
        world().Clear();
    }
};

}  // namespace

TEST_F(WorldCycleTest, WorldsBuiltAgainAreServedFromTheFreeLists) {
    ASSERT_TRUE(BulletMemory::Installed());
    physics_.reset();
    Cycle();  // warms the classes this scene uses
    const auto warm = BulletMemory::Stats();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Cycle();
        const auto now = BulletMemory::Stats();
        EXPECT_GT(now.requests, warm.requests);
        EXPECT_EQ(now.slabs, warm.slabs);
        // Everything a world took it gave back: the lists hold as many blocks as after the first.
        EXPECT_EQ(now.freeBlocks, warm.freeBlocks);
        EXPECT_EQ(now.largeBlocks, warm.largeBlocks);
    }
}

TEST(BulletMemory, ABlockFromTheDefaultAllocatorIsFreedAsItWasAllocated) {
    BulletMemory::Install();
    // The library's own allocator back for one block, as before the pool was installed.
    btAlignedAllocSetCustomAligned(nullptr, nullptr);
    void* early = btAlignedAlloc(40, 16);
    btAlignedAllocSetCustomAligned(BulletMemory::Allocate, BulletMemory::Free);
    ASSERT_NE(early, nullptr);
    const auto before = BulletMemory::Stats();
    // The address sanitizer reports a free of the wrong address, or a leak if it is never freed.
    btAlignedFree(early);
    EXPECT_EQ(BulletMemory::Stats().freeBlocks, before.freeBlocks);

    void* pooled = btAlignedAlloc(40, 16);
    EXPECT_EQ(BulletMemory::Stats().requests, before.requests + 1);
    btAlignedFree(pooled);
}

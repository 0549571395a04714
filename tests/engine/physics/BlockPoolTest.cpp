// The block pool behind the physics library's memory: size classes and their free lists,
// alignment and zeroing, large blocks that go straight to the system, and addresses it refuses.
#include "engine/physics/detail/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using engine::detail::BlockPool;

namespace {

bool Aligned(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

}  // namespace

TEST(BlockPool, ABlockReleasedServesTheNextRequestOfItsClassOnly) {
    struct Case {
        std::size_t first;
        std::size_t again;  ///< same class as `first`
        std::size_t other;  ///< the next class up
    };
    const Case cases[] = {
        {1, 16, 17}, {48, 33, 49}, {129, 160, 161}, {1000, 1024, 1025}, {8000, 8192, 8193},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        BlockPool pool;
        void* a = pool.Allocate(c.first);
        const auto made = pool.stats().systemAllocs;
        ASSERT_TRUE(pool.Release(a));
        void* other = pool.Allocate(c.other);
        EXPECT_NE(other, a);
        void* b = pool.Allocate(c.again);
        EXPECT_EQ(b, a);
        EXPECT_EQ(pool.stats().reused, 1);
        EXPECT_EQ(pool.ClassBytes(c.first), pool.ClassBytes(c.again));
        EXPECT_NE(pool.ClassBytes(c.first), pool.ClassBytes(c.other));
        // Only the other request went to the system (a slab of its class, or past the largest
        // class a block of its own); the first class's slab served the third.
        EXPECT_EQ(pool.stats().systemAllocs, made + 1);
        pool.Release(b);
        pool.Release(other);
    }
}

TEST(BlockPool, EveryBlockIsAlignedZeroedAndDistinctAcrossSlabs) {
    BlockPool pool;
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    // Enough of each size to fill several slabs, in every class and some sizes between.
    for (std::size_t size = 1; size <= BlockPool::kLargestPooled; size = size * 3 / 2 + 7) {
        const std::size_t count = 3 * BlockPool::kSlabBytes / BlockPool::ClassBytes(size) + 1;
        for (std::size_t i = 0; i < count; ++i) {
            auto* p = static_cast<unsigned char*>(pool.Allocate(size));
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(Aligned(p, BlockPool::kAlignment)) << size;
            blocks.emplace_back(p, size);
        }
    }
    // A block filled by its user comes back zeroed, and no two live blocks overlap (each keeps
    // the pattern written into it).
    for (auto& [p, size] : blocks) {
        std::memset(p, 0xAB, size);
    }
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        ASSERT_TRUE(pool.Release(blocks[i].first));
    }
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        auto* p = static_cast<unsigned char*>(pool.Allocate(blocks[i].second));
        for (std::size_t k = 0; k < blocks[i].second; ++k) {
            ASSERT_EQ(p[k], 0) << blocks[i].second;
        }
        std::memset(p, 0xAB, blocks[i].second);
        blocks[i].first = p;
    }
    for (auto& [p, size] : blocks) {
        for (std::size_t k = 0; k < size; ++k) {
            ASSERT_EQ(p[k], 0xAB);
        }
        pool.Release(p);
    }
    EXPECT_EQ(pool.stats().freeBlocks, blocks.size());
}

TEST(BlockPool, LargeAndOverAlignedBlocksGoStraightToTheSystem) {
    struct Case {
        std::size_t size;
        std::size_t alignment;
    };
    const Case cases[] = {{BlockPool::kLargestPooled + 1, 16}, {1 << 20, 16}, {64, 64}, {24, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        BlockPool pool;
        for (int round = 0; round < 3; ++round) {
            auto* p = static_cast<unsigned char*>(pool.Allocate(c.size, c.alignment));
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(Aligned(p, c.alignment));
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[c.size - 1], 0);
            p[c.size - 1] = 1;
            EXPECT_TRUE(pool.Owns(p));
            EXPECT_EQ(pool.stats().largeBlocks, 1u);
            ASSERT_TRUE(pool.Release(p));
            EXPECT_FALSE(pool.Release(p));  // gone: not the pool's any more
        }
        EXPECT_EQ(pool.stats().systemAllocs, 3);
        EXPECT_EQ(pool.stats().reused, 0);
        EXPECT_EQ(pool.stats().slabs, 0u);
        EXPECT_EQ(pool.stats().largeBlocks, 0u);
    }
}

TEST(BlockPool, RefusesAddressesItDidNotHandOut) {
    BlockPool pool;
    auto* mine = static_cast<unsigned char*>(pool.Allocate(64));
    void* foreign = std::malloc(64);
    EXPECT_FALSE(pool.Owns(foreign));
    EXPECT_FALSE(pool.Release(foreign));
    EXPECT_FALSE(pool.Release(nullptr));
    EXPECT_FALSE(pool.Release(mine + 16));  // inside a block, not its start
    EXPECT_EQ(pool.stats().freeBlocks, 0u);
    std::free(foreign);  // still whole: the pool left it alone
    EXPECT_TRUE(pool.Release(mine));
}

TEST(BlockPool, ThreadsSharingThePoolGetDistinctBlocks) {
    BlockPool pool;
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, t] {
            std::vector<unsigned char*> mine;
            for (int i = 0; i < kRounds; ++i) {
                const std::size_t size = 16 + static_cast<std::size_t>((i * 37) % 600);
                auto* p = static_cast<unsigned char*>(pool.Allocate(size));
                std::memset(p, t + 1, size);
                mine.push_back(p);
                if (i % 3 == 2) {
                    // A block another thread also held would have its pattern overwritten.
                    for (unsigned char* q : mine) {
                        EXPECT_EQ(q[0], t + 1);
                        pool.Release(q);
                    }
                    mine.clear();
                }
            }
            for (unsigned char* q : mine) {
                pool.Release(q);
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    const BlockPool::Stats s = pool.stats();
    EXPECT_EQ(s.requests, kThreads * kRounds);
    EXPECT_EQ(s.freeBlocks, static_cast<std::size_t>(s.requests - s.reused));
}

/*
 * Checks the MainThread action queue from both sides: other threads post, and the thread
 * registered in SetUp drains with RunPending. The tests pin down four rules: order is kept per
 * posting thread, a drain runs only what was queued when it began, an action that throws does not
 * stop the ones behind it, and a drain from another thread runs nothing. The queue is static state
 * shared by the tests, so it is emptied before and after each one.
 */
#include "engine/platform/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::SetMainThread();
        MainThread::Clear();
    }
    // Actions capture test locals by reference; one left in the queue would touch dead objects if
    // a later test drained it.
    void TearDown() override { MainThread::Clear(); }
};

TEST_F(MainThreadTest, ManyThreadsPostingKeepEachThreadsOrderAndLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            // Posters spin until the last thread exists, so that their posts overlap.
            while (!go.load()) {
            }
            for (int i = 0; i < kPerThread; ++i) {
                MainThread::Post([&seen, t, i] {
                    EXPECT_TRUE(MainThread::IsMainThread());
                    seen[t].push_back(i);
                });
            }
        });
    }
    go = true;
    // Drain while the posters run, as frames would.
    std::size_t ran = 0;
    // The loop ends once 8 * 500 = 4000 actions have run; the drain after the joins then shows
    // that there were no extras.
    while (ran < static_cast<std::size_t>(kThreads * kPerThread)) {
        ran += MainThread::RunPending();
    }
    for (auto& p : posters) {
        p.join();
    }
    EXPECT_EQ(MainThread::RunPending(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST_F(MainThreadTest, ActionsPostedWhileRunningWaitForTheNextDrain) {
    std::vector<int> order;
    MainThread::Post([&] {
        order.push_back(1);
        MainThread::Post([&] { order.push_back(3); });
    });
    MainThread::Post([&] { order.push_back(2); });
    // The nested post happens during this drain, so it is not counted: 2 now, 1 in the next drain.
    EXPECT_EQ(MainThread::RunPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThread::PendingCount(), 1u);
    EXPECT_EQ(MainThread::RunPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    LogCapture capture;
    bool after = false;
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { after = true; });
    MainThread::RunPending();
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(MainThreadTest, OnlyTheMainThreadDrains) {
    LogCapture capture;
    bool ran = false;
    MainThread::Post([&] { ran = true; });
    std::thread other([] {
        EXPECT_FALSE(MainThread::IsMainThread());
        EXPECT_EQ(MainThread::RunPending(), 0u);
    });
    other.join();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.Contains("off the main thread"));
    MainThread::RunPending();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine

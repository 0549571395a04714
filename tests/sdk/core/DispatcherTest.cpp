/*
 * Checks the queue that carries work from other threads to the main thread. Actions can be queued
 * from anywhere and run when the next frame is pumped, in the order they were queued. The tests
 * queue first, join their worker threads, and only then call Frames(), so what a frame runs is
 * known in advance.
 */
#include "sdk/core/Tools/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/core/GameObject.h"

namespace BriskSDK::Tools {
namespace {

class DispatcherTest : public sdktest::SdkFixture {};

TEST_F(DispatcherTest, ActionsFromManyThreadsRunOnTheMainThreadInQueueOrderNextFrame) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 300;
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched by the actions, on the main thread
    std::vector<int> order;
    // Holds the workers in a spin until all of them exist, so that their calls overlap and really
    // compete for the queue.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) {
            }
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are captured by value because the action runs long after the loop has
                // moved on. The vectors are captured by reference and outlive the frame that runs
                // the actions.
                MainThreadDispatcher::executeInUpdate([&, t, i] {
                    EXPECT_EQ(std::this_thread::get_id(), mainId);
                    seen[t].push_back(i);
                    order.push_back(t);
                });
            }
        });
    }
    go = true;
    for (std::thread& th : threads) {
        th.join();
    }
    // All 4 * 300 = 1200 actions are queued and none has run yet. One frame must then run the
    // whole lot.
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), std::size_t{kThreads * kPerThread});
    EXPECT_TRUE(order.empty());
    Frames(1);
    ASSERT_EQ(order.size(), std::size_t{kThreads * kPerThread});
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), std::size_t{kPerThread});
        // Only the order within a thread is fixed. How the threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST_F(DispatcherTest, WorkQueuedByARunningActionWaitsForTheNextFrame) {
    std::vector<std::string> ran;
    MainThreadDispatcher::executeInUpdate([&] {
        ran.push_back("first");
        // Must not run in the same frame, or an action that queues itself again would keep that
        // frame from ending.
        MainThreadDispatcher::executeInUpdate([&] { ran.push_back("queued by first"); });
    });
    // The exception is caught and logged for this action alone, and the one queued after it still
    // runs in the same frame.
    MainThreadDispatcher::executeInUpdate([&] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::executeInUpdate([&] { ran.push_back("after a failing one"); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after a failing one"}));
    EXPECT_TRUE(log_.Contains("BriskSDK: a queued action failed: boom"));
    Frames(1);
    EXPECT_EQ(ran.back(), "queued by first");

    // A null action is refused when it is queued, in the caller's own stack, and leaves nothing
    // behind.
    EXPECT_THROW(MainThreadDispatcher::executeInUpdate(nullptr), std::invalid_argument);
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
}

TEST_F(DispatcherTest, TheDispatcherObjectIsFoundOrMadeOnceAndSurvivesSceneLoads) {
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->name(), "MainThreadExecuter");
    EXPECT_EQ(d->gameObject()->sceneHandle(), engine::GameObject::kDontDestroyScene);
    EXPECT_EQ(MainThreadDispatcher::Instance(), d);

    // Once gone, work queued from elsewhere brings a new one up on the main thread.
    engine::Object::DestroyImmediate(d->gameObject());
    bool ran = false;
    // The join makes sure the action is queued before the frame runs. The worker only queues it;
    // the frame on the main thread runs it.
    std::thread([&ran] { MainThreadDispatcher::executeInUpdate([&ran] { ran = true; }); }).join();
    Frames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace BriskSDK::Tools

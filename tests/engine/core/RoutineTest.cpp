/*
 * Checks when coroutines resume, what stops them and how the memory of their frames is reused. The
 * small routines report through references to a test's local variables, so those variables must
 * outlive the routine's last step. Most tests start routines on a host component and advance whole
 * frames of 1/60 s, then compare how far each routine got. The pool tests compare counts of free
 * blocks before and after, because blocks left by earlier tests may already be waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineFrames.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

class Routines : public lrtest::WorldFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        WorldFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

Routine WaitScaled(float s, bool& done) {
    co_await WaitForSeconds{s};
    done = true;
}

Routine WaitReal(float s, bool& done) {
    co_await WaitForSecondsRealtime{s};
    done = true;
}

// Has no end of its own, so it runs until it is stopped. It counts before waiting: after the start
// and k frames, n is 1 + k.
Routine CountFrames(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The parent stays suspended until the child has run to its end, across the child's own frame
    // wait.
    co_await Child(log);
    log.push_back("parent end");
}

}  // namespace

TEST_F(Routines, TimeScaleZeroStopsScaledWaitsButNotRealTimeWaits) {
    bool scaled = false;
    bool real = false;
    host->StartCoroutine(WaitScaled(1.0f, scaled));
    host->StartCoroutine(WaitReal(1.0f, real));
    Time::timeScale(0.0f);
    world().RunSeconds(2.0);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::timeScale(1.0f);
    // The scaled clock stood still for the 2 s above, so the full second is still due; the extra
    // 0.05 s allows for whole frames.
    world().RunSeconds(1.05);
    EXPECT_TRUE(scaled);
}

TEST_F(Routines, WaitForSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
    bool done = false;
    host->StartCoroutine(WaitScaled(0.5f, done));
    Frames(29);  // 0.483 s
    EXPECT_FALSE(done);
    // The 30th frame lands right on 0.5 s, where rounding could decide either way, so the test
    // checks one frame before and one after.
    Frames(2);  // 0.516 s
    EXPECT_TRUE(done);
}

TEST_F(Routines, RunsImmediatelyThenOncePerFrameAndStopsByHandleOrName) {
    int a = 0;
    int b = 0;
    Coroutine ha = host->StartCoroutine(CountFrames(a));
    host->StartCoroutine(CountFrames(b), "counter");
    EXPECT_EQ(a, 1) << "a routine runs up to its first wait when started";
    Frames(3);
    EXPECT_EQ(a, 4);
    host->StopCoroutine(ha);
    host->StopCoroutine("counter");
    Frames(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
}

TEST_F(Routines, StopWithTheirObjectButNotWithADisabledComponent) {
    int n = 0;
    host->StartCoroutine(CountFrames(n));
    host->enabled(false);
    Frames(2);
    // One count at the start plus two frames.
    EXPECT_EQ(n, 3) << "disabling a component keeps its routines";
    host->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(n, 3) << "deactivating the object stops them";
    host->gameObject()->SetActive(true);
    // Reactivating does not bring back the stopped routine, so a new one is started for the
    // destroy check.
    host->StartCoroutine(CountFrames(n));
    Object::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(world().scheduler().Count(), 0u);
}

TEST_F(Routines, AwaitingAChildRoutine) {
    std::vector<std::string> log;
    host->StartCoroutine(Parent(log));
    Frames(3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routines, PredicateAndEndOfFrameAndFixedWaits) {
    bool flag = false;
    std::vector<std::string> order;
    // A coroutine lambda reaches its captures through the closure object, so the closure must stay
    // alive while the routine is suspended. Here it is a local that lasts for the whole test.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        order.push_back("until");
        co_await WaitForEndOfFrame{};
        order.push_back("end of frame");
        co_await WaitForFixedUpdate{};
        order.push_back("fixed");
    };
    host->StartCoroutine(waiter());
    Frames(2);
    EXPECT_TRUE(order.empty());
    flag = true;
    Frames(1);
    // The end-of-frame wait begins during the frame in which the predicate turned true, and it
    // ends in that same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"until", "end of frame"}));
    // A fixed step of 0.02 s is longer than a frame, so a single frame may contain none; two
    // frames, 0.033 s, contain at least one.
    Frames(2);
    EXPECT_EQ(order.back(), "fixed");
}

TEST(RoutineFrames, ABlockReturnsToItsSizeClassOnly) {
    namespace frames = engine::RoutineFrames;
    void* a = frames::Allocate(100);
    frames::Release(a, 100);
    const std::size_t waiting = frames::FreeBlocks();
    void* other = frames::Allocate(300);  // another class: a block of its own
    EXPECT_NE(other, a);
    EXPECT_EQ(frames::FreeBlocks(), waiting);
    // 65 + 63 is 128, the top of the class that 100 falls into, so the block released above is
    // handed out again.
    EXPECT_EQ(frames::Allocate(65 + 63), a) << "65..128 bytes share the class";
    EXPECT_EQ(frames::FreeBlocks(), waiting - 1);
    frames::Release(a, 128);
    frames::Release(other, 300);

    const std::size_t before = frames::FreeBlocks();
    void* large = frames::Allocate(frames::kLargestPooled + 1);
    frames::Release(large, frames::kLargestPooled + 1);
    EXPECT_EQ(frames::FreeBlocks(), before) << "frames above the largest class are not kept";
}

TEST_F(Routines, AFinishedRoutinesFrameIsTakenByTheNextStart) {
    bool done = false;
    host->StartCoroutine(WaitScaled(0.05f, done));
    Frames(5);
    ASSERT_TRUE(done);
    const std::size_t waiting = engine::RoutineFrames::FreeBlocks();
    ASSERT_GT(waiting, 0u);
    done = false;
    host->StartCoroutine(WaitScaled(0.05f, done));
    // The same routine needs a frame of the same size, so the start takes a waiting block and the
    // count drops by one.
    EXPECT_EQ(engine::RoutineFrames::FreeBlocks(), waiting - 1);
    host->StopAllCoroutines();  // stopped, not finished: the frame goes back all the same
    EXPECT_EQ(engine::RoutineFrames::FreeBlocks(), waiting);
}

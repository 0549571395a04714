/*
 * Checks the order in which a behaviour's lifecycle methods run, by having a recorder component
 * append "id.Method" strings to a list that the tests compare. The fixture owns the list, and
 * recorders reach it through a file-wide pointer set in SetUp and cleared in TearDown. A recorder
 * copies its id from a static when it is constructed, so the static has to be set before the
 * component is added. A typical test clears the list, steps some frames and looks at what was
 * added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

struct Recorder : Behaviour {
    static inline std::string nextId = "r";  // the id the next recorder takes
    // Copied at construction, so a later change to nextId names only recorders made afterwards.
    std::string id = nextId;
    Ref<GameObject> spawnOnUpdate;  // when set, the first Update creates a child recorder
    bool spawned = false;
    void Awake() override { g_events->push_back(id + ".Awake"); }
    void OnEnable() override { g_events->push_back(id + ".OnEnable"); }
    void Start() override { g_events->push_back(id + ".Start"); }
    void FixedUpdate() override { g_events->push_back(id + ".FixedUpdate"); }
    void Update() override {
        g_events->push_back(id + ".Update");
        if (!spawned && spawnOnUpdate) {
            // Set first, so that later Updates create nothing more. The new id must also be in
            // place before AddComponent, because Awake already records it inside that call.
            spawned = true;
            nextId = "late";
            GameObject::Create("late")->AddComponent<Recorder>();
        }
    }
    void LateUpdate() override { g_events->push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_events->push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events->push_back(id + ".OnDestroy"); }
};

class Lifecycle : public lrtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        g_events = &events;
        Recorder::nextId = "r";
    }
    void TearDown() override {
        // The base runs first while the pointer is still set, so a callback during teardown still
        // finds the list.
        WorldFixture::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(Lifecycle, FrameOrderIncludingObjectsCreatedDuringAFrame) {
    auto* go = GameObject::Create("a");
    Recorder::nextId = "a";
    auto* r = go->AddComponent<Recorder>();
    // Used purely as a switch: Update tests whether it is set, and the new object is not parented
    // to it.
    r->spawnOnUpdate = go;
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    events.clear();

    Frames(1);  // 1/60 s: no fixed step is due yet (0.0167 < 0.02)
    EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.Update", "late.Awake",
                                                "late.OnEnable", "a.LateUpdate"}))
        << "objects made in Update wake at once and start next frame";
    events.clear();

    Frames(1);  // now 0.033 s: one fixed step
    // Two frames make 0.033 s, which holds one step of 0.02. The newcomer's Start comes before
    // that step, so it joins the whole frame.
    EXPECT_EQ(events, (std::vector<std::string>{"late.Start", "a.FixedUpdate", "late.FixedUpdate",
                                                "a.Update", "late.Update", "a.LateUpdate",
                                                "late.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationDestroyAndDisable) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    Recorder::nextId = "c";
    child->AddComponent<Recorder>();
    Frames(1);
    events.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
    Frames(1);
    EXPECT_EQ(events.size(), 1u) << "inactive objects get no updates";
    parent->SetActive(true);
    EXPECT_EQ(events.back(), "c.OnEnable");

    events.clear();
    // Taken on the child although the parent is destroyed, which shows that destruction reaches
    // down the hierarchy.
    Ref<GameObject> ref(child);
    Object::Destroy(parent);
    EXPECT_TRUE(ref) << "Destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(events.back(), "c.OnDestroy");
}

TEST_F(Lifecycle, AwakeRunsForDisabledComponentsButStartWaitsForEnable) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->enabled(false);
    // Activation brings the delayed Awake, but the component is still disabled, so neither
    // OnEnable nor Start follows.
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake"}));
    Frames(2);
    EXPECT_EQ(events.size(), 1u);
    r->enabled(true);
    Frames(1);
    EXPECT_EQ(events[1], "r.OnEnable");
    EXPECT_EQ(events[2], "r.Start");
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    world().RunSeconds(1.0);
    // 1 s divided by steps of 0.02 s gives 50.
    EXPECT_EQ(c->fixed, 50);
    Time::timeScale(0.0f);
    world().RunSeconds(1.0);
    EXPECT_EQ(c->fixed, 50) << "time scale 0 stops fixed steps";
    Time::timeScale(0.5f);
    world().RunSeconds(1.0);
    // At half speed 1 s of running yields 0.5 s of game time: 25 more steps on top of 50.
    EXPECT_EQ(c->fixed, 75);
}

TEST_F(Lifecycle, SendMessageReachesRegisteredHandlersOnly) {
    struct Listener : Behaviour {
        int hits = 0;
        void Hit() { ++hits; }
    };
    Register<Listener>("TestListener").Message("BeforeGetObject", &Listener::Hit);
    auto* go = GameObject::Create("x");
    auto* l = go->AddComponent<Listener>();
    go->AddComponent<Recorder>();
    // Delivery goes by the registered string, not the method's name, and the recorder on the same
    // object has no handler for it.
    go->SendMessage("BeforeGetObject");
    go->SendMessage("NobodyListens");
    EXPECT_EQ(l->hits, 1);
}

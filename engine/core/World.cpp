// World: the frame loop, the clock and the systems plugged into it.
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

World* g_current = nullptr;

constexpr int kFixedList = 0;
constexpr int kUpdateList = 1;
constexpr int kLateList = 2;
// Indexed by the list constants above: entry l is the hook bit a component needs to be put in
// lists_[l].
constexpr std::uint8_t kListHooks[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
constexpr double kSimulatedFrame = 1.0 / 60.0;

double RealNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string DefaultAssets() {
    if (const char* env = std::getenv("LR_ASSETS")) {
        return env;
    }
    return std::string(LR_SOURCE_DIR) + "/assets";
}

}  // namespace

World::World(WorldOptions options)
    : options_(std::move(options)),
      scheduler_(time_),
      resources_(std::make_unique<Resources>(*this)),
      scenes_(std::make_unique<SceneManagerState>(*this)) {
    if (options_.assetsDir.empty()) {
        options_.assetsDir = DefaultAssets();
    }
    // Worlds nest: the newest becomes current and remembers the one before it, which the
    // destructor restores. This runs in the body, so resources_ and scenes_ are built while the
    // earlier world is still current.
    previous_ = g_current;
    g_current = this;
    realStart_ = lastReal_ = RealNow();
}

World::~World() {
    Clear();
    // Systems are told while they and the world still exist, so whichever is destroyed first,
    // none is left pointing at the other.
    std::vector<EngineSystem*> systems;
    // Emptied first, so a system that calls RemoveSystem from WorldEnding changes the empty member
    // and not the vector being walked.
    systems.swap(systems_);
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        (*it)->WorldEnding();
    }
    World* saved = g_current;
    // Resources are released with this world current, so code run by their destructors that asks
    // for Current() gets the world they belong to.
    g_current = this;
    resources_.reset();
    // If another world was current, it stays so; the earlier one returns just when this world was
    // the current one.
    g_current = saved == this ? previous_ : saved;
}

void World::Clear() {
    // Tear down every object with its OnDisable/OnDestroy while this world is current.
    World* saved = g_current;
    g_current = this;
    DestroyScene(GameObject::kDontDestroyScene);
    // Counts down from the active handle: with handle 3 active, scenes 3, 2 and 1 are destroyed in
    // that order.
    for (int handle = scenes_->ActiveHandle(); handle > 0; --handle) {
        DestroyScene(handle);
    }
    // Picks up what the scene passes can't find because they search the roots, such as objects of
    // the asset scene.
    while (!objects_.empty()) {
        DestroyNow(*objects_.back());
    }
    g_current = saved;
}

World& World::Current() {
    if (!g_current) {
        // A programming error: scene code ran with no world made (or after it ended). Failing
        // here names the cause instead of acting on a hidden world nobody frames or renders.
        std::fputs("engine: World::Current() called with no live world; make a World first\n",
                   stderr);
        std::abort();
    }
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

void World::AddSystem(EngineSystem* system) {
    systems_.push_back(system);
}

void World::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---- frame loop --------------------------------------------------------------------------

void World::BeginFrameTime() {
    double realDelta;
    if (options_.simulatedClock) {
        realDelta = kSimulatedFrame;
    } else {
        double now = RealNow();
        realDelta = now - lastReal_;
        lastReal_ = now;
    }
    time_.realtime += realDelta;
    ++time_.frameCount;
    // Caps the step after a stall while realtime keeps the full length. With a maximum of 0.1, a
    // 0.5 s stall adds 0.5 to realtime but 0.1 to unscaledTime, and at timeScale 0.5 it adds 0.05
    // to time.
    float dt = static_cast<float>(std::min<double>(realDelta, time_.maximumDeltaTime));
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
}

void World::Frame() {
    World* saved = g_current;
    g_current = this;
    BeginFrameTime();
    for (EngineSystem* s : systems_) {
        s->BeginFrame();
    }
    RunStarts();
    RunFixedSteps();
    RunStarts();
    RunList(kUpdateList);
    scheduler_.ResumeFrame();
    RunList(kLateList);
    for (EngineSystem* s : systems_) {
        s->Render();
    }
    scheduler_.ResumeEndOfFrame();
    for (EngineSystem* s : systems_) {
        s->EndFrame();
    }
    // Destroys wait until rendering and EndFrame are over, so an object passed to Destroy during
    // the frame exists until here. A pending scene load comes after them.
    ProcessDestroys();
    scenes_->ProcessPendingLoad();
    g_current = saved;
}

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

void World::RunSeconds(double seconds) {
    // The small slack absorbs rounding in the summed frame times, so one second on the simulated
    // clock takes 60 frames and not 61.
    double end = time_.realtime + seconds - 1e-9;
    while (time_.realtime < end) {
        Frame();
    }
}

void World::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    // While time stands still, fixedTime follows it and no backlog builds up. A step of zero must
    // also leave here, since the loop below would never end.
    if (time_.timeScale <= 0.0f || step <= 0.0) {
        time_.fixedTime = time_.time;
        return;
    }
    float frameDelta = time_.deltaTime;
    // Catches up in whole steps and leaves the rest for later frames. With a step of 0.02 and
    // frames of 1/60 s from zero, the first frame runs no step and the next five run one each. The
    // tolerance keeps rounding from delaying a step that is just due.
    while (time_.fixedTime + step <= time_.time + 1e-7) {
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Hooks and systems that read deltaTime during the step see the fixed step; the frame's
        // own value is put back afterwards for Update.
        time_.deltaTime = static_cast<float>(step);
        RunList(kFixedList);
        for (EngineSystem* s : systems_) {
            s->FixedStep();
        }
        scheduler_.ResumeFixed();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        // Components switched on during this step get their Start before the next step runs.
        RunStarts();
    }
}

void World::RunStarts() {
    // A Start that leads here again works on a list of its own; the outer pass keeps the member.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& batch = startingBatch_ ? nested : startBatch_;
    const bool outer = !startingBatch_;
    startingBatch_ = true;
    // A Start may activate further components, which land in pendingStart_; the loop goes on until
    // none are left.
    while (!pendingStart_.empty()) {
        batch.swap(pendingStart_);  // both keep their capacity
        for (auto& ref : batch) {
            Component* c = ref.get();
            // An entry can be stale: the component may be gone or switched off again. One that was
            // disabled and re-enabled before its Start is queued twice, and started_ drops the
            // second entry.
            if (!c || c->started_ || !c->running_ || c->destroying_) {
                continue;
            }
            // Set before the call, so a component that turns itself off and on inside Start goes
            // straight to the lists and is not queued for a second Start.
            c->started_ = true;
            c->Start();
            if (c->running_ && !c->destroying_) {
                AddToLists(*c);
            }
        }
        batch.clear();
    }
    if (outer) {
        startingBatch_ = false;
    }
}

void World::CompactList(int list) {
    auto& v = lists_[list];
    listDirty_[list] = false;
    size_t out = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        // Closes the gaps and keeps the order: [A, null, B] becomes [A, B], and B's stored index
        // drops from 2 to 1.
        if (v[i]) {
            v[i]->listIndex_[list] = static_cast<int>(out);
            v[out++] = v[i];
        }
    }
    v.resize(out);
}

void World::RunList(int list) {
    auto& v = lists_[list];
    // Tells AddToLists not to compact this list while it is walked by index. The size is read anew
    // each step, so components appended by a hook still run in this pass.
    runningList_ = list;
    // Index loop: entries removed during the pass are nulled, never erased.
    for (size_t i = 0; i < v.size(); ++i) {
        Component* c = v[i];
        if (!c) {
            continue;
        }
        switch (list) {
            case kFixedList:
                c->FixedUpdate();
                break;
            case kUpdateList:
                c->Update();
                break;
            default:
                c->LateUpdate();
                break;
        }
    }
    runningList_ = -1;
    if (listDirty_[list]) {
        CompactList(list);
    }
}

void World::AddToLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        // A list index of -1 means not listed, so adding a component again does nothing.
        if ((c.hooks_ & kListHooks[l]) && c.listIndex_[l] < 0) {
            if (listDirty_[l] && runningList_ != l) {
                CompactList(l);  // keeps on/off toggling from growing the list
            }
            c.listIndex_[l] = static_cast<int>(lists_[l].size());
            lists_[l].push_back(&c);
        }
    }
}

void World::RemoveFromLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.listIndex_[l] >= 0) {
            // The stored index finds the slot without a search, and nulling it leaves the other
            // components' indices valid.
            lists_[l][static_cast<size_t>(c.listIndex_[l])] = nullptr;
            c.listIndex_[l] = -1;
            listDirty_[l] = true;
        }
    }
}

}  // namespace engine

#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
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
    previous_ = g_current;
    g_current = this;
    realStart_ = lastReal_ = RealNow();
}

World::~World() {
    Clear();
    World* saved = g_current;
    g_current = this;
    resources_.reset();
    g_current = saved == this ? previous_ : saved;
}

void World::Clear() {
    // Tear down every object with its OnDisable/OnDestroy while this world is current.
    World* saved = g_current;
    g_current = this;
    DestroyScene(GameObject::kDontDestroyScene);
    for (int handle = scenes_->ActiveHandle(); handle > 0; --handle) {
        DestroyScene(handle);
    }
    while (!objects_.empty()) {
        DestroyNow(*objects_.back());
    }
    g_current = saved;
}

World& World::Current() {
    if (!g_current) {
        static World fallback;  // code run outside any world still has one to use
        return fallback;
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
    double end = time_.realtime + seconds - 1e-9;
    while (time_.realtime < end) {
        Frame();
    }
}

void World::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    if (time_.timeScale <= 0.0f || step <= 0.0) {
        time_.fixedTime = time_.time;
        return;
    }
    float frameDelta = time_.deltaTime;
    while (time_.fixedTime + step <= time_.time + 1e-7) {
        time_.fixedTime += step;
        time_.inFixedStep = true;
        time_.deltaTime = static_cast<float>(step);
        RunList(kFixedList);
        for (EngineSystem* s : systems_) {
            s->FixedStep();
        }
        scheduler_.ResumeFixed();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        RunStarts();
    }
}

void World::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || !c->running_ || c->destroying_) {
                continue;
            }
            c->started_ = true;
            c->Start();
            if (c->running_ && !c->destroying_) {
                AddToLists(*c);
            }
        }
    }
}

void World::CompactList(int list) {
    auto& v = lists_[list];
    listDirty_[list] = false;
    size_t out = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i]) {
            v[i]->listIndex_[list] = static_cast<int>(out);
            v[out++] = v[i];
        }
    }
    v.resize(out);
}

void World::RunList(int list) {
    auto& v = lists_[list];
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
            lists_[l][static_cast<size_t>(c.listIndex_[l])] = nullptr;
            c.listIndex_[l] = -1;
            listDirty_[l] = true;
        }
    }
}

// ---- lifecycle ---------------------------------------------------------------------------

void World::ActivateComponent(Component& c) {
    if (c.destroying_) {
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (c.destroying_ || !c.gameObject_->activeInHierarchy()) {
            return;
        }
    }
    if (c.running_ || !c.enabled()) {
        return;
    }
    c.running_ = true;
    c.OnEnable();
    if (!c.running_) {
        return;  // disabled from its own OnEnable
    }
    if (c.started_) {
        AddToLists(c);
    } else {
        pendingStart_.emplace_back(&c);
    }
}

void World::DeactivateComponent(Component& c, bool stopRoutines) {
    if (stopRoutines) {
        scheduler_.StopAll(&c);
    }
    if (!c.running_) {
        return;
    }
    c.running_ = false;
    RemoveFromLists(c);
    c.OnDisable();
}

void World::SetActiveInHierarchy(GameObject& go, bool active) {
    if (go.activeInHierarchy_ == active) {
        return;
    }
    go.activeInHierarchy_ = active;
    // Components may be added or removed by the hooks; walk by index over a stable count.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (active) {
            ActivateComponent(*c);
        } else {
            DeactivateComponent(*c, true);
        }
        if (go.activeInHierarchy_ != active) {
            return;  // a hook flipped the object again
        }
    }
    // Index walk: a child's hooks may re-parent objects, so the list is re-read each step.
    const auto& children = go.transform_->children();
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->gameObject()->UpdateActiveInHierarchy();
    }
}

// ---- creation and destruction -------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, int scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    raw->registryIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(go));
    auto t = std::make_unique<Transform>();
    raw->transform_ = static_cast<Transform*>(
        raw->Attach(std::move(t), TypeRegistry::Instance().Ensure<Transform>()));
    if (scene != GameObject::kAssetScene) {
        roots_.push_back(raw);
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

int World::ActiveSceneHandle() const {
    return scenes_->ActiveHandle();
}

int World::RootIndex(const GameObject* go) const {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::RootChanged(GameObject& go, bool wasRoot) {
    bool isRoot = go.transform_->parent() == nullptr;
    if (go.isAsset() || wasRoot == isRoot) {
        return;
    }
    if (isRoot) {
        roots_.push_back(&go);
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &go), roots_.end());
    }
}

void World::Destroy(Object* obj, float delaySeconds) {
    if (!obj) {
        return;
    }
    if (delaySeconds > 0.0f) {
        pendingDestroy_.push_back({Ref<Object>(obj), time_.time + delaySeconds});
        return;
    }
    destroyNow_.emplace_back(obj);
}

void World::ProcessDestroys() {
    if (!pendingDestroy_.empty()) {
        for (auto& p : pendingDestroy_) {
            if (p.object && time_.time >= p.at) {
                destroyNow_.push_back(p.object);
                p.object.reset();
            }
        }
        std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.object; });
    }
    while (!destroyNow_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyNow_);
        for (auto& ref : batch) {
            DestroyImmediate(ref.get());
        }
    }
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroy: a Transform cannot be destroyed; destroy its GameObject");
            return;
        }
        DestroyComponentNow(*c);
    } else {
        resources_->Unload(obj);
    }
}

bool World::IsDestroyPending(const Object* obj) const {
    if (!obj) {
        return false;
    }
    if (const auto* c = dynamic_cast<const Component*>(obj)) {
        return IsDestroyPending(*c);
    }
    if (const auto* go = dynamic_cast<const GameObject*>(obj)) {
        return IsDestroyPending(*go);
    }
    for (const auto& ref : destroyNow_) {
        if (ref.get() == obj) {
            return true;
        }
    }
    return false;
}

bool World::IsDestroyPending(const GameObject& go) const {
    for (const Transform* t = go.transform_; t; t = t->parent()) {
        if (t->gameObject()->destroying_) {
            return true;
        }
    }
    for (const auto& ref : destroyNow_) {
        const Object* doomed = ref.get();
        if (doomed == &go) {
            return true;
        }
        const auto* doomedGo = dynamic_cast<const GameObject*>(doomed);
        if (doomedGo && go.transform_->IsChildOf(*doomedGo->transform_)) {
            return true;
        }
    }
    return false;
}

bool World::IsDestroyPending(const Component& c) const {
    if (c.destroying_) {
        return true;
    }
    for (const auto& ref : destroyNow_) {
        if (ref.get() == &c) {
            return true;
        }
    }
    return c.gameObject_ && IsDestroyPending(*c.gameObject_);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) {
        return;
    }
    c.destroying_ = true;
    DeactivateComponent(c, true);
    if (c.awoken_) {
        c.OnDestroy();
    }
    scheduler_.StopAll(&c);
    GameObject* go = c.gameObject_;
    auto& comps = go->components_;
    auto it =
        std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        comps.erase(it);
    }
}

void World::DestroyNow(GameObject& go) {
    if (go.destroying_) {
        return;
    }
    go.destroying_ = true;
    // Children go first so that every OnDestroy still sees its parent.
    std::vector<Transform*> children = go.transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DestroyNow(*(*it)->gameObject());
    }
    if (go.activeInHierarchy_) {
        go.activeInHierarchy_ = false;
        for (auto& c : go.components_) {
            DeactivateComponent(*c, true);
        }
    }
    for (auto& c : go.components_) {
        c->destroying_ = true;
        if (c->awoken_) {
            c->OnDestroy();
        }
        scheduler_.StopAll(c.get());
    }
    Transform* t = go.transform_;
    for (Transform* child : std::vector<Transform*>(t->children())) {
        child->parent_ = nullptr;  // already destroyed above; keep pointers clean
    }
    t->children_.clear();
    bool wasRoot = t->parent_ == nullptr;
    t->DetachFromParent();
    if (wasRoot) {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &go), roots_.end());
    }
    Unregister(go);
}

void World::Unregister(GameObject& go) {
    int idx = go.registryIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[static_cast<size_t>(idx)]);
    if (static_cast<size_t>(idx) != objects_.size() - 1) {
        objects_[static_cast<size_t>(idx)] = std::move(objects_.back());
        objects_[static_cast<size_t>(idx)]->registryIndex_ = idx;
    }
    objects_.pop_back();
    owned.reset();
}

void World::DestroyScene(int sceneHandle) {
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_) {
        if (r->scene_ == sceneHandle) {
            doomed.push_back(r);
        }
    }
    for (GameObject* go : doomed) {
        DestroyNow(*go);
    }
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->isAsset()) {
        return;
    }
    Transform* root = go->transform_->root();
    if (root != go->transform_) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' is not one", go->name());
        return;
    }
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = GameObject::kDontDestroyScene;
        for (Transform* c : g->transform_->children()) {
            stack.push_back(c->gameObject());
        }
    }
}

GameObject* World::CopyTree(const GameObject& src, Transform* parent, int scene,
                            RemapTable& table) {
    GameObject* copy = CreateGameObject(src.name(), scene);
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    copy->activeInHierarchy_ = false;
    if (scene != GameObject::kAssetScene) {
        roots_.pop_back();  // placed below, activated by the caller
    }
    Transform* t = copy->transform_;
    t->localPosition_ = src.transform_->localPosition_;
    t->localRotation_ = src.transform_->localRotation_;
    t->localScale_ = src.transform_->localScale_;
    t->AttachTo(parent, -1);
    table[&src] = copy;
    table[src.transform_] = t;
    for (const auto& c : src.components_) {
        if (c.get() == src.transform_ || c->destroying_) {
            continue;
        }
        std::unique_ptr<Component> cc = c->typeInfo_->Copy(*c);
        if (!cc) {
            Log::Error("Instantiate: component of '{}' cannot be copied", src.name());
            continue;
        }
        Component* added = copy->Attach(std::move(cc), *c->typeInfo_);
        table[c.get()] = added;
    }
    for (Transform* child : src.transform_->children()) {
        CopyTree(*child->gameObject(), t, scene, table);
    }
    return copy;
}

GameObject* World::CopyForInstantiate(const GameObject& original, Transform* parent,
                                      bool worldPositionStays, int scene) {
    RemapTable table;
    if (scene == -2) {
        scene = parent ? parent->gameObject()->scene_ : ActiveSceneHandle();
    }
    if (scene == GameObject::kAssetScene) {
        scene = ActiveSceneHandle();
    }
    GameObject* copy = CopyTree(original, nullptr, scene, table);
    for (auto& [from, to] : table) {
        if (auto* c = dynamic_cast<Component*>(to)) {
            c->typeInfo_->Remap(*c, table);
        }
    }
    copy->name(original.name() + "(Clone)");
    roots_.push_back(copy);
    if (parent) {
        Vector3 p = copy->transform_->localPosition_;
        Quaternion r = copy->transform_->localRotation_;
        copy->transform_->SetParent(parent, false);
        if (worldPositionStays) {
            copy->transform_->position(p);
            copy->transform_->rotation(r);
        }
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    GameObject* copy = CopyForInstantiate(original, parent, worldPositionStays);
    copy->UpdateActiveInHierarchy();
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    // Placed before activation so that Awake and OnEnable see the final pose.
    GameObject* copy = CopyForInstantiate(original, parent, false);
    copy->transform_->SetPositionAndRotation(position, rotation);
    copy->UpdateActiveInHierarchy();
    return copy;
}

}  // namespace engine

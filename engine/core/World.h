// World: the running game world. It owns every game object, the clock, the routine scheduler,
// the scenes and the loaded resources, and runs one frame at a time in the contract's order.
// One world is current at a time (the application's, or a test's own).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Resources;
class SceneManagerState;

struct WorldOptions {
    std::string assetsDir;       ///< empty: $LR_ASSETS, else the source tree's assets/
    bool simulatedClock = true;  ///< every frame exactly 1/60 s; false reads the real clock
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world being framed (the newest live one). There is no hidden default: calling this
    /// with no live world is a programming error and stops the process with a message; code
    /// that may run outside a world asks HasCurrent() first.
    static World& Current();
    static bool HasCurrent();

    const WorldOptions& options() const { return options_; }
    const std::string& assetsDir() const { return options_.assetsDir; }

    /// Runs one whole frame.
    void Frame();
    void RunFrames(int count);
    /// Runs frames until `seconds` of simulated real time have passed.
    void RunSeconds(double seconds);

    TimeState& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Resources& resources() { return *resources_; }
    SceneManagerState& scenes() { return *scenes_; }

    /// Per-world services of higher layers (the physics world, the renderer, ...), by type.
    template <typename T>
    void SetService(T* service) {
        services_[typeid(T)] = service;
    }
    template <typename T>
    T* GetService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    // Objects.
    GameObject* CreateGameObject(std::string name, int scene);
    int ActiveSceneHandle() const;
    void Destroy(Object* obj, float delaySeconds);
    void DestroyImmediate(Object* obj);
    /// True while `obj` is being destroyed or a Destroy without delay waits for the end of the
    /// frame for it or for an object above it; event dispatchers use it to skip doomed objects.
    bool IsDestroyPending(const Object* obj) const;
    /// The same without run-time type checks, for dispatchers that ask it per callback.
    bool IsDestroyPending(const GameObject& go) const;
    bool IsDestroyPending(const Component& c) const;
    void DontDestroyOnLoad(GameObject* go);
    /// Deep copy of `original` with its components and children; references inside the copy
    /// point into the copy. The copy is placed under `parent` and activated when active.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    /// The copy Instantiate makes, not yet activated; scene -2 picks the parent's or active one.
    GameObject* CopyForInstantiate(const GameObject& original, Transform* parent,
                                   bool worldPositionStays, int scene = -2);
    /// Destroys every object now, with OnDisable and OnDestroy (shutdown: before the systems go).
    void Clear();
    /// Destroys at once every object of a scene (scene loads use it).
    void DestroyScene(int sceneHandle);

    const std::vector<GameObject*>& roots() const { return roots_; }
    int RootIndex(const GameObject* go) const;
    size_t ObjectCount() const { return objects_.size(); }
    template <typename F>
    void ForEachObject(F&& f) const {
        for (const auto& o : objects_) {
            if (!o->destroying_) {
                f(*o);
            }
        }
    }

    // Lifecycle plumbing used by GameObject and Component.
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c, bool stopRoutines);
    void SetActiveInHierarchy(GameObject& go, bool active);

private:
    friend class GameObject;
    void BeginFrameTime();
    void RunFixedSteps();
    void RunStarts();
    void RunList(int list);
    void CompactList(int list);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void ProcessDestroys();
    /// Adds to the end-of-frame destroy list and counts the entry on the object.
    void QueueDestroy(Object* obj);
    void CountQueued(Object* obj, int delta);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void Unregister(GameObject& go);
    void RootChanged(GameObject& go, bool wasRoot);
    /// A registered object with its Transform, neither a root nor active.
    GameObject* CreateDetached(std::string name, int scene);
    GameObject* CopyTree(const GameObject& src, Transform* parent, int scene, RemapTable& table);

    WorldOptions options_;
    TimeState time_;
    Scheduler scheduler_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManagerState> scenes_;
    std::vector<EngineSystem*> systems_;
    std::unordered_map<std::type_index, void*> services_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> lists_[3];  ///< fixed update, update, late update
    bool listDirty_[3] = {false, false, false};
    int runningList_ = -1;
    std::vector<Ref<Component>> pendingStart_;
    /// The components RunStarts is starting; kept, as pendingStart_ is, with its capacity, so
    /// that objects switched on for the first time mid-run queue their starts without allocating.
    std::vector<Ref<Component>> startBatch_;
    bool startingBatch_ = false;

    struct PendingDestroy {
        Ref<Object> object;
        double at;  ///< scaled time; 0 = end of this frame
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Ref<Object>> destroyNow_;
    double realStart_ = 0.0;
    double lastReal_ = 0.0;
    World* previous_ = nullptr;
};

}  // namespace engine

// Component: a piece of behaviour or data attached to a GameObject; Behaviour adds the enabled
// switch. The world calls the lifecycle hooks in the order DESIGN's frame contract states.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;
class World;

/// Which per-frame hooks a component type overrides; only those get called.
enum HookBits : std::uint8_t {
    kHookUpdate = 1,
    kHookFixedUpdate = 2,
    kHookLateUpdate = 4,
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const { return tag() == t; }

    /// Switched-on state of the component itself (always true for plain components).
    virtual bool enabled() const { return true; }
    /// Active in the hierarchy and enabled: the hooks run.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    const TypeInfo* typeInfo() const { return typeInfo_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Routines run on the component and stop when its object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine, std::string_view name = {});
    void StopCoroutine(Coroutine handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

protected:
    /// Turns the hooks on or off after `enabled` changed (used by Behaviour).
    void EnabledChanged();

private:
    friend class GameObject;
    friend class World;
    friend struct TypeInfo;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    std::uint8_t hooks_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;     ///< OnEnable called, in the world's update lists
    bool destroying_ = false;  ///< Destroy scheduled or in progress
    int destroyQueued_ = 0;    ///< times in the world's end-of-frame destroy list
    int listIndex_[3] = {-1, -1, -1};
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    bool enabled() const override { return enabled_; }
    void enabled(bool on);

private:
    bool enabled_ = true;
};

}  // namespace engine

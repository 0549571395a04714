// Object: the base of everything the engine tracks by identity (game objects, components, assets).
// Each object carries a slot that weak references (Ref<T>) read; the slot empties when it dies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

/// What the world leaves an object out of. Objects made at run time for the engine's own use
/// (a mirror's reflection cameras and textures) carry HideAndDontSave.
enum class HideFlags : std::uint8_t {
    None = 0,
    /// Passed over, with everything below it, by Find, FindWithTag and FindObjectsOfType.
    HideInHierarchy = 1,
    /// Left out, with everything below it, when a tree it belongs to is copied (Instantiate).
    DontSave = 2,
    HideAndDontSave = 3,
};

constexpr bool HasFlag(HideFlags flags, HideFlags bit) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(bit)) != 0;
}

/// Shared between an object and the Refs to it; `object` is null once the object is gone.
struct ObjectSlot {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    /// A copy is a new object: new id, new slot, same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::int64_t GetInstanceID() const { return id_; }
    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }

    const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }

    /// Not copied with the object: a copy starts with none.
    HideFlags hideFlags() const { return hideFlags_; }
    void hideFlags(HideFlags flags) { hideFlags_ = flags; }

    /// Destroys a game object (with its subtree) or a component at the end of the frame.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    /// Destroys at once; never use while the object may still be iterated this frame.
    static void DestroyImmediate(Object* obj);
    /// Moves a root game object out of its scene so that scene loads keep it.
    static void DontDestroyOnLoad(Object* obj);

protected:
    /// Called once before the object is deleted; game objects and components tear down here.
    virtual void OnObjectDestroyed() {}

private:
    std::int64_t id_;
    std::string name_;
    std::shared_ptr<ObjectSlot> slot_;
    HideFlags hideFlags_ = HideFlags::None;
};

}  // namespace engine

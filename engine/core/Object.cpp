/*
 * Gives each object its id and weak-reference slot, and forwards destruction and scene-keeping
 * requests to the current World.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::int64_t NextId() {
    static std::atomic<std::int64_t> next{1};
    return next++;
}
}  // namespace

Object::Object() : id_(NextId()), slot_(std::make_shared<ObjectSlot>(ObjectSlot{this})) {}

Object::Object(std::string name) : Object() {
    name_ = std::move(name);
}

Object::Object(const Object& other) : Object() {
    name_ = other.name_;
}

Object::~Object() {
    // Refs share ownership of the slot, so it outlives the object and they read null from here on.
    slot_->object = nullptr;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    World::Current().Destroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
    World::Current().DestroyImmediate(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    // A component stands for its game object; null and other kinds of object are ignored.
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        World::Current().DontDestroyOnLoad(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        World::Current().DontDestroyOnLoad(c->gameObject());
    }
}

}  // namespace engine

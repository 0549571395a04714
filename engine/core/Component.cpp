/*
 * Answers a component's queries through its owning GameObject and passes state changes and
 * routines on to the current World. Without an owner the queries fall back to null, "Untagged" or
 * false, and no routine starts. Switching a Behaviour stores the flag, then has EnabledChanged
 * activate or deactivate the component in the world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The copy keeps the type and hooks but starts without an owner, not awoken and in no list, since
// those fields take their defaults.
Component::Component(const Component& other)
    : Object(other), typeInfo_(other.typeInfo_), hooks_(other.hooks_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && enabled() && !destroying_;
}

void Component::EnabledChanged() {
    // Before Awake or on an inactive object only the flag changes; the world is not told.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) {
        return;
    }
    if (enabled()) {
        World::Current().ActivateComponent(*this);
    } else {
        // Disabling a component keeps its routines running, as game code expects.
        World::Current().DeactivateComponent(*this, false);
    }
}

Coroutine Component::StartCoroutine(Routine routine, std::string_view name) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
        Log::Warning("Routine '{}' not started: '{}' is inactive", name,
                     gameObject_ ? gameObject_->name() : std::string("?"));
        return {};
    }
    return World::Current().scheduler().Start(this, std::move(routine), name);
}

void Component::StopCoroutine(Coroutine handle) {
    World::Current().scheduler().Stop(handle);
}

void Component::StopCoroutine(std::string_view name) {
    World::Current().scheduler().Stop(this, name);
}

void Component::StopAllCoroutines() {
    World::Current().scheduler().StopAll(this);
}

void Behaviour::enabled(bool on) {
    if (enabled_ == on) {
        return;
    }
    // Stored first because EnabledChanged reads it back through enabled().
    enabled_ = on;
    EnabledChanged();
}

}  // namespace engine

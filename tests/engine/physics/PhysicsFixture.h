// PhysicsFixture: a world with physics installed, helpers that build boxes of each body kind,
// and a component that records every trigger and collision callback it receives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

namespace lrtest {

enum class BodyKind { Static, Kinematic, Dynamic };

/// Counts callbacks and keeps their order ("TE:other" = trigger enter from `other`, ...).
class Recorder : public engine::Behaviour,
                 public engine::ITriggerHandler,
                 public engine::ICollisionHandler {
public:
    void OnTriggerEnter(engine::Collider& other) override { Note("TE", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TS", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TX", other); }
    void OnCollisionEnter(engine::Collision& c) override {
        enterCollision = c;
        Note("CE", *c.collider);
    }
    void OnCollisionStay(engine::Collision& c) override { Note("CS", *c.collider); }
    void OnCollisionExit(engine::Collision& c) override { Note("CX", *c.collider); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events) {
            n += e.rfind(kind + ":", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    int Triggers() const { return Count("TE") + Count("TS") + Count("TX"); }
    int Collisions() const { return Count("CE") + Count("CS") + Count("CX"); }

    std::vector<std::string> events;
    engine::Collision enterCollision;

private:
    void Note(const char* kind, engine::Collider& other) {
        events.push_back(std::string(kind) + ":" + other.gameObject()->name());
    }
};

class PhysicsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        physics_ = engine::InstallPhysics(world());
    }
    void TearDown() override {
        physics_.reset();  // the physics world goes before its World
        WorldFixture::TearDown();
    }

    engine::PhysicsWorld& physics() { return *physics_; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            physics_->Step(0.02f);
        }
    }

    /// A box of `size` at `pos`, static or with a body of the given kind, with a Recorder.
    engine::GameObject* Box(const std::string& name, engine::Vector3 pos, BodyKind kind,
                            bool trigger = false, engine::Vector3 size = engine::Vector3::one()) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->position(pos);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size(size);
        box->isTrigger(trigger);
        if (kind != BodyKind::Static) {
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->isKinematic(kind == BodyKind::Kinematic);
            rb->useGravity(false);
        }
        go->AddComponent<Recorder>();
        return go;
    }

    static Recorder& Rec(engine::GameObject* go) { return *go->GetComponent<Recorder>(); }

    std::unique_ptr<engine::PhysicsWorld> physics_;
};

}  // namespace lrtest

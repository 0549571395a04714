// World::IsDestroyPending, which event dispatchers ask per callback to skip doomed objects: an
// object queued by Destroy, everything under it and its components read as pending until the
// end of the frame, and nothing else does.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace lrtest {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Object;

struct Probe final : engine::Behaviour {
    std::function<void()> onDestroy;
    void OnDestroy() override {
        if (onDestroy) {
            onDestroy();
        }
    }
};

class DestroyPending : public WorldFixture {};

TEST_F(DestroyPending, ADestroyedObjectItsSubtreeAndTheirComponentsAreTheOnlyOnesPending) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    GameObject* moved = GameObject::Create("moved");
    moved->transform()->SetParent(parent->transform(), false);
    GameObject* other = GameObject::Create("other");
    Probe* onChild = child->AddComponent<Probe>();
    Probe* onOther = other->AddComponent<Probe>();
    Probe* second = other->AddComponent<Probe>();

    Object::Destroy(parent);
    Object::Destroy(parent);  // twice is once
    Object::Destroy(onOther);
    moved->transform()->SetParent(nullptr, false);  // leaves the doomed tree in time

    const engine::World& w = world();
    EXPECT_TRUE(w.IsDestroyPending(*parent));
    EXPECT_TRUE(w.IsDestroyPending(*child));
    EXPECT_TRUE(w.IsDestroyPending(*onChild));
    EXPECT_TRUE(w.IsDestroyPending(static_cast<const Object*>(child)));
    EXPECT_TRUE(w.IsDestroyPending(*onOther));
    EXPECT_FALSE(w.IsDestroyPending(*moved));
    EXPECT_FALSE(w.IsDestroyPending(*other));
    EXPECT_FALSE(w.IsDestroyPending(*second));

    engine::Ref<GameObject> keptMoved(moved);
    engine::Ref<GameObject> keptParent(parent);
    Frames(1);
    EXPECT_FALSE(keptParent);
    ASSERT_TRUE(keptMoved);
    EXPECT_FALSE(w.IsDestroyPending(*keptMoved));
    EXPECT_FALSE(w.IsDestroyPending(*other));
}

TEST_F(DestroyPending, WhileTheEndOfFrameDestroysOneObjectTheNextInLineIsNotYetMarked) {
    // As before the count: objects taken from the list for destroying read pending only once
    // their own turn (destroying) comes; ones queued from an OnDestroy are pending at once.
    GameObject* first = GameObject::Create("first");
    GameObject* next = GameObject::Create("next");
    GameObject* late = GameObject::Create("late");
    bool nextPending = true;
    bool latePending = false;
    first->AddComponent<Probe>()->onDestroy = [&] {
        nextPending = world().IsDestroyPending(*next);
        Object::Destroy(late);
        latePending = world().IsDestroyPending(*late);
    };
    Object::Destroy(first);
    Object::Destroy(next);
    engine::Ref<GameObject> keptLate(late);
    Frames(1);
    EXPECT_FALSE(nextPending);
    EXPECT_TRUE(latePending);
    EXPECT_FALSE(keptLate);
}

}  // namespace
}  // namespace lrtest

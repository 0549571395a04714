// Hide flags: objects the engine makes for its own use at run time (a mirror's reflection
// cameras) stay out of the world's lookups and out of copies of the trees they hang in.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

struct Marker : Behaviour {};

class HideFlagsTest : public lrtest::WorldFixture {};

TEST_F(HideFlagsTest, HiddenObjectsAndTheirChildrenAreLeftOutOfLookups) {
    GameObject* shown = GameObject::Create("Shown");
    shown->AddComponent<Marker>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->tag("MainCamera");
    hidden->AddComponent<Marker>();
    GameObject* below = GameObject::Create("Below");
    below->transform()->SetParent(hidden->transform());
    below->tag("MainCamera");
    below->AddComponent<Marker>();
    hidden->hideFlags(HideFlags::HideAndDontSave);

    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Below"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden/Below"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("MainCamera").empty());
    ASSERT_EQ(FindObjectsOfType<Marker>(true).size(), 1u);
    EXPECT_EQ(FindObjectOfType<Marker>(), shown->GetComponent<Marker>());

    // The flag is what hides them: cleared, they are found again.
    hidden->hideFlags(HideFlags::None);
    EXPECT_EQ(GameObject::Find("Hidden/Below"), below);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);
}

TEST_F(HideFlagsTest, CopiesLeaveOutWhatIsNotSavedAndStartWithoutFlags) {
    GameObject* root = GameObject::Create("Root");
    GameObject* kept = GameObject::Create("Kept");
    kept->transform()->SetParent(root->transform());
    GameObject* runtime = GameObject::Create("Runtime");
    runtime->transform()->SetParent(kept->transform());
    runtime->hideFlags(HideFlags::DontSave);
    root->hideFlags(HideFlags::HideInHierarchy);

    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(copy->hideFlags(), HideFlags::None);
    ASSERT_NE(copy->transform()->Find("Kept"), nullptr);
    EXPECT_EQ(copy->transform()->Find("Kept/Runtime"), nullptr);
    EXPECT_NE(root->transform()->Find("Kept/Runtime"), nullptr) << "the original keeps it";
}

}  // namespace

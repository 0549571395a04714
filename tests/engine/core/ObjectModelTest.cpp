/*
 * Checks how objects are loaded, copied, found and destroyed, using scenes and prefabs from a
 * fixtures folder as well as objects built in code. A test component with reference, number, enum
 * and colour fields is registered by name, so that files can set those fields. The fixture makes a
 * new world for each test and captures the log, which lets tests check loading problems by their
 * message text. Much of it turns on references: they must point into the new copy after a prefab
 * is instantiated, and read null once their object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

enum class Way { Left, Right };

// The initial values double as the fallback when a file holds a bad value. awakeCount is not
// registered as a field; it counts wake calls so tests can tell whether and how often an object
// woke.
struct TestLink : Behaviour {
    Ref<GameObject> target;
    float speed = 1.0f;
    Way way = Way::Left;
    Color colour = Color::white();
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

// Runs before each test, so the same names are registered repeatedly within one process. The
// strings are what files and error messages use.
void RegisterTestTypes() {
    RegisterEnum<Way>({{"Left", Way::Left}, {"Right", Way::Right}});
    Register<TestLink>("TestLink")
        .Field("target", &TestLink::target)
        .Field("speed", &TestLink::speed)
        .Field("way", &TestLink::way)
        .Field("colour", &TestLink::colour);
}

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        WorldOptions o;
        o.assetsDir = std::string(LR_SOURCE_DIR) + "/tests/engine/core/fixtures";
        world_ = std::make_unique<World>(o);
    }
    std::unique_ptr<World> world_;
    // Constructed before SetUp runs, so it already listens while the world is made. Being declared
    // last, it is destroyed before the world.
    LogCapture log_;
};

}  // namespace

TEST_F(ObjectModel, RefReadsNullAfterDestroyAndAfterSceneLoad) {
    std::string error;
    ASSERT_TRUE(world_->scenes().LoadNow("First", error)) << error;
    Ref<GameObject> local(GameObject::Find("Local"));
    Ref<GameObject> keeper(GameObject::Find("Keeper"));
    ASSERT_TRUE(local && keeper);
    Object::DontDestroyOnLoad(keeper.get());

    // Chosen by build index and queued, whereas LoadNow above takes effect within the call.
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First") << "loads wait for the frame end";
    world_->Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_FALSE(local);
    ASSERT_TRUE(keeper) << "DontDestroyOnLoad keeps the object";
    // The object crossed the scene change without being woken a second time.
    EXPECT_EQ(keeper->GetComponent<TestLink>()->awakeCount, 1);
    EXPECT_NE(GameObject::Find("Other"), nullptr);
}

TEST_F(ObjectModel, PrefabInstancesRemapInternalReferences) {
    auto* prefab = Resources::Load<GameObject>("Car");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(prefab->isAsset());
    auto* link = prefab->GetComponent<TestLink>();
    EXPECT_EQ(link->awakeCount, 0) << "prefabs never run";
    EXPECT_FLOAT_EQ(link->speed, 12.5f);
    EXPECT_EQ(link->way, Way::Right);

    GameObject* a = world_->Instantiate(*prefab, Vector3{5, 0, 0}, Quaternion::identity());
    GameObject* b = world_->Instantiate(*prefab);
    auto* la = a->GetComponent<TestLink>();
    EXPECT_EQ(a->name(), "Car(Clone)");
    EXPECT_EQ(a->tag(), "AI");
    EXPECT_EQ(la->awakeCount, 1);
    // The prefab's own reference leads to its own wheel. A plain copy of the field would still
    // point there, so the target is looked up again inside the copy.
    EXPECT_EQ(la->target.get(), a->transform()->Find("Body/Wheel")->gameObject())
        << "the copy's reference points into the copy";
    // Two copies made from one prefab must not share a target either.
    EXPECT_NE(la->target.get(), b->GetComponent<TestLink>()->target.get());
    EXPECT_FALSE(la->target->activeSelf());
    // The root was placed at (5,0,0) without rotation, which leaves 0.5 upwards as the offset of
    // Body.
    EXPECT_TRUE(Vector3::Approximately(a->transform()->Find("Body")->position(), {5, 0.5f, 0}));
}

TEST_F(ObjectModel, NestedPrefabInASceneTakesItsOverrides) {
    std::string error;
    ASSERT_TRUE(world_->scenes().LoadNow("First", error)) << error;
    GameObject* parked = GameObject::Find("Local/Parked");
    ASSERT_NE(parked, nullptr);
    EXPECT_TRUE(Vector3::Approximately(parked->transform()->position(), {3, 0, 0}));
    // Remapping also has to work for a prefab placed inside a scene file, not just for one
    // instantiated from code.
    EXPECT_EQ(parked->GetComponent<TestLink>()->target.get(),
              parked->transform()->Find("Body/Wheel")->gameObject());

    auto* off = GameObject::Find("Off")->GetComponent<TestLink>();
    EXPECT_FALSE(off->enabled()) << "scenes can switch a behaviour off";
    EXPECT_EQ(off->awakeCount, 1) << "a switched-off behaviour still wakes";
}

TEST_F(ObjectModel, MalformedFilesAreReportedAndSurvived) {
    EXPECT_EQ(Resources::Load<GameObject>("Broken"), nullptr);
    // Messages read file, object path, field, problem. Dashes fill the places that are unknown
    // when the file cannot be parsed at all.
    EXPECT_TRUE(log_.Contains("Broken: -: -: not valid JSON (malformed or truncated)"));

    auto* go = Resources::Load<GameObject>("WrongTypes");
    ASSERT_NE(go, nullptr) << "loading goes on with defaults";
    EXPECT_TRUE(log_.Contains("WrongTypes: WrongTypes: type: unknown component type 'NoSuchType'"));
    EXPECT_TRUE(log_.Contains("WrongTypes: WrongTypes: TestLink.speed: expected a number"));
    EXPECT_TRUE(log_.Contains("WrongTypes: WrongTypes: TestLink.target: no object at path"));
    EXPECT_TRUE(log_.Contains("WrongTypes: WrongTypes: TestLink.way: unknown enum value"));
    // The path names the child, so checking carries on below an object that already had errors of
    // its own.
    EXPECT_TRUE(log_.Contains("WrongTypes: WrongTypes/Kid: position: expected an array of 3"));
    auto* link = go->GetComponent<TestLink>();
    ASSERT_NE(link, nullptr);
    // A field that failed to load keeps its initial value, here 1.0 and white.
    EXPECT_FLOAT_EQ(link->speed, 1.0f);
    EXPECT_EQ(link->colour, Color::white());

    EXPECT_EQ(Resources::Load<GameObject>("Nowhere"), nullptr);
    // First does exist as a scene, as other tests load it, yet a resource name that climbs out of
    // its folder yields null.
    EXPECT_EQ(Resources::Load<GameObject>("../Scenes/First"), nullptr);
    std::string error;
    // Scene loading reports through the return value and the error string, so the caller learns
    // which file was wanted.
    EXPECT_FALSE(world_->scenes().LoadNow("Missing", error));
    EXPECT_NE(error.find("Missing.json"), std::string::npos);
    EXPECT_FALSE(world_->scenes().LoadNow("../Resources/Car", error))
        << "scene names never leave the Scenes folder";
    EXPECT_NE(error.find("is not a scene name"), std::string::npos);
}

TEST_F(ObjectModel, TransformHierarchyAndFind) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child");
    auto* grandchild = GameObject::Create("grandchild");
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    root->transform()->position({10, 0, 0});
    root->transform()->rotation(Quaternion::Euler(0, 90, 0));
    child->transform()->localPosition({0, 0, 1});
    // Yaw 90 turns the local offset (0,0,1) into (1,0,0); added to the root at (10,0,0) this gives
    // (11,0,0).
    EXPECT_TRUE(Vector3::Approximately(child->transform()->position(), {11, 0, 0}));

    // The grandchild sits at its parent's origin, so it starts from world (11,0,0). Passing true
    // keeps that and recomputes the local position.
    grandchild->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(Vector3::Approximately(grandchild->transform()->position(), {11, 0, 0}))
        << "world position stays";
    // Passing false keeps the local numbers instead, so the object moves in the world, to
    // (10,0,-11) under the turned root.
    grandchild->transform()->SetParent(root->transform(), false);
    EXPECT_TRUE(Vector3::Approximately(grandchild->transform()->localPosition(), {11, 0, 0}))
        << "local position stays";

    child->SetActive(false);
    EXPECT_EQ(root->transform()->Find("child"), child->transform())
        << "Transform::Find includes inactive children";
    EXPECT_EQ(GameObject::Find("root/child"), nullptr) << "GameObject::Find only active ones";
    // Reparenting above made it a direct child of the root, so the inactive child is no longer on
    // its path.
    EXPECT_EQ(GameObject::Find("root/grandchild"), grandchild);

    // The move (0,0,2) turns with the root into (2,0,0), taking x from 10 to 12. The world-space
    // move below adds 2 to z instead.
    root->transform()->Translate({0, 0, 2});  // self space: forward is +X now
    EXPECT_TRUE(Vector3::Approximately(root->transform()->position(), {12, 0, 0}));
    root->transform()->Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(Vector3::Approximately(root->transform()->position(), {12, 0, 2}));
}

TEST_F(ObjectModel, FindByTagAndType) {
    auto* a = GameObject::Create("a");
    a->tag("Player");
    auto* b = GameObject::Create("b");
    b->tag("Player");
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    b->AddComponent<TestLink>();
    // The inactive object is the one being searched, and even its own component is skipped unless
    // inactive ones are asked for.
    EXPECT_EQ(b->GetComponentInChildren<TestLink>(), nullptr);
    EXPECT_NE(b->GetComponentInChildren<TestLink>(true), nullptr);
}

TEST_F(ObjectModel, InstantiateAComponentAndFindByType) {
    auto* go = GameObject::Create("orig");
    auto* link = go->AddComponent<TestLink>();
    link->speed = 7.0f;
    link->target = go;
    // Copying a component copies its whole object; the result is the matching component on the new
    // object.
    TestLink* copy = Instantiate(*link);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, link);
    EXPECT_FLOAT_EQ(copy->speed, 7.0f);
    // The original referred to its own object, so the copy must refer to the new one.
    EXPECT_EQ(copy->target.get(), copy->gameObject()) << "self reference remapped";
    EXPECT_EQ(FindObjectsOfType<TestLink>().size(), 2u);
    go->SetActive(false);
    // With the original inactive, the copy is the one match left, while passing true still counts
    // both.
    EXPECT_EQ(FindObjectOfType<TestLink>(), copy);
    EXPECT_EQ(FindObjectsOfType<TestLink>(true).size(), 2u);
}

TEST_F(ObjectModel, APrefabHoldsAnotherAndChangesItsPartsByPath) {
    auto* truck = Resources::Load<GameObject>("Truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(log_.Contains("no object 'Body/NoSuchPart' below 'Truck/Cab'"))
        << "a missing part is named, and loading goes on";
    GameObject* copy = world_->Instantiate(*truck);
    Transform* wheel = copy->transform()->Find("Cab/Body/Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->gameObject()->activeSelf()) << "the override switched the part on";
    auto* wheelLink = wheel->gameObject()->GetComponent<TestLink>();
    ASSERT_NE(wheelLink, nullptr) << "a component added to a part of the inner prefab";
    EXPECT_FLOAT_EQ(wheelLink->speed, 7.0f);
    // This reference runs from the wheel out to the Cab. The checks below cover one from the truck
    // into the inner prefab and one that stays within it.
    EXPECT_EQ(wheelLink->target.get(), copy->transform()->Find("Cab")->gameObject())
        << "references into and out of the inner prefab are remapped to the copy";
    EXPECT_EQ(copy->GetComponent<TestLink>()->target.get(), wheel->gameObject());
    auto* cabLink = copy->transform()->Find("Cab")->gameObject()->GetComponent<TestLink>();
    ASSERT_NE(cabLink, nullptr);
    EXPECT_EQ(cabLink->target.get(), wheel->gameObject()) << "the inner prefab's own reference";
}

TEST_F(ObjectModel, APrefabThatContainsItselfIsRefused) {
    auto* loop = Resources::Load<GameObject>("Loop");
    ASSERT_NE(loop, nullptr) << "the outer object still loads";
    EXPECT_TRUE(log_.Contains("'Loop' contains itself"));
    EXPECT_EQ(loop->transform()->childCount(), 1) << "a plain object where the copy would be";
    // The replacement has no children, so the nesting ends after one level instead of recursing.
    EXPECT_EQ(loop->transform()->GetChild(0)->childCount(), 0);
}

// Object pools: reuse order, the MaxCount replacement, hiding across pools, the messages, the
// active-traffic list, missing pools and the pool asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/core/GameTypes.h"
#include "game/core/ObjectPoolList.h"
#include "game/core/PoolManager.h"
#include "game/core/ReuseableObject.h"
#include "tests/game/core/SpineFixture.h"

using engine::GameObject;

namespace {

// Drives PoolManager with small pools built in code, and at the end with pool assets. PoolProbe
// counts the calls a pooled object receives when it is handed out and put away, so tests can tell
// reuse from creation and catch a repeated hide. Pool() makes a pool and its template under one
// name, which is also the key in poolDict. The flag given to GetObject and HideObjet decides
// whether the object enters or leaves carAIactive, the list of active traffic.
struct PoolProbe : ReuseableObject {
    int gets = 0;
    int hides = 0;
    void BeforeGetObject() override { ++gets; }
    void BeforeHideObject() override { ++hides; }
};

class Pools : public spinetest::SpineFixture {
protected:
    void SetUp() override {
        SpineFixture::SetUp();
        ReuseableObject::Register<PoolProbe>("PoolProbe");
    }
    GameObject* Template(const std::string& name) {
        // The template lives in the asset scene, apart from the objects in play; the pool hands
        // out copies of it.
        GameObject* t = world().CreateGameObject(name, GameObject::kAssetScene);
        t->AddComponent<PoolProbe>();
        return t;
    }
    ObjectPool Pool(const std::string& name, int maxCount) {
        ObjectPool p;
        p.Name = name;
        p.Prefab = Template(name);
        p.MaxCount = maxCount;
        return p;
    }
    // Dereferences without a check, so it may be used only on objects that carry a PoolProbe.
    static PoolProbe& Probe(GameObject* go) { return *go->GetComponent<PoolProbe>(); }
};

TEST_F(Pools, ReusesTheFirstFreeObjectInListOrder) {
    PoolManager pm({Pool("A", 5)});
    GameObject* a = pm.GetObject("A", false);
    GameObject* b = pm.GetObject("A", false);
    GameObject* c = pm.GetObject("A", false);
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    // c is put away before a, so a pool that reused objects in the order of hiding would return c
    // first.
    pm.HideObjet(c, false);
    pm.HideObjet(a, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pm.GetObject("A", false), a) << "first inactive in list order, not the last hidden";
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pm.GetObject("A", false), c);
    // Five requests but only three objects: the last two were reused.
    EXPECT_EQ(pm.poolDict.at("A")->PrefabList.size(), 3u);
    // The first hand-out, when the object is created, counts as well as the reuse.
    EXPECT_EQ(Probe(a).gets, 2);
    EXPECT_EQ(Probe(a).hides, 1);
    EXPECT_EQ(Probe(b).hides, 0);
}

TEST_F(Pools, FullPoolReplacesItsOldestObject) {
    PoolManager pm({Pool("A", 3)});
    // A weak reference, so the test can see the replaced object disappear.
    engine::Ref<GameObject> first = pm.GetObject("A", true);
    pm.GetObject("A", true);
    pm.GetObject("A", true);
    ASSERT_EQ(pm.carAIactive.size(), 3u);
    // All three objects are in use and the limit is 3, so the oldest one has to make way.
    GameObject* fourth = pm.GetObject("A", true);
    const ObjectPool& pool = *pm.poolDict.at("A");
    ASSERT_EQ(pool.PrefabList.size(), 3u);
    // New objects go to the back of the list, which keeps the oldest at the front.
    EXPECT_EQ(pool.PrefabList.back().get(), fourth);
    EXPECT_FALSE(pool.Contains(first.get()));
    // One car leaves the list and one joins it: 3 - 1 + 1 = 3.
    EXPECT_EQ(pm.carAIactive.size(), 3u) << "the replaced car is no longer active traffic";
    Frames(1);
    EXPECT_FALSE(first) << "destroyed at the end of the frame";
}

TEST_F(Pools, HidingFindsTheOwningPool) {
    PoolManager pm({Pool("A", 3), Pool("B", 3)});
    GameObject* a = pm.GetObject("A", false);
    GameObject* b = pm.GetObject("B", true);
    // No pool name is given, so the manager has to search its pools for the one that holds this
    // object.
    pm.HideObjet(b, true);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Probe(b).hides, 1);
    EXPECT_EQ(Probe(a).hides, 0);
    // Only b was requested as traffic; a never entered the list.
    EXPECT_TRUE(pm.carAIactive.empty());

    GameObject* stranger = GameObject::Create("Stranger");
    stranger->AddComponent<PoolProbe>();
    pm.HideObjet(stranger, true);
    EXPECT_TRUE(stranger->activeSelf()) << "an object of no pool is left alone";
    EXPECT_EQ(Probe(stranger).hides, 0);
}

TEST_F(Pools, HideAllAndForgetAll) {
    PoolManager pm({Pool("A", 4)});
    GameObject* a = pm.GetObject("A", false);
    GameObject* b = pm.GetObject("A", false);
    pm.HideObjet(b, false);
    // b is already inactive, so its hide count must stay at 1; a second call would run its
    // clean-up twice.
    pm.HideAllObject("A");
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Probe(b).hides, 1) << "only active objects are put away";

    // Empties the lists, so the next request finds nothing to reuse and makes a new object.
    pm.InitAllPool();
    EXPECT_TRUE(pm.poolDict.at("A")->PrefabList.empty());
    GameObject* fresh = pm.GetObject("A", false);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST_F(Pools, ObjectsDestroyedBehindThePoolDoNotCount) {
    PoolManager pm({Pool("A", 2)});
    GameObject* a = pm.GetObject("A", false);
    pm.GetObject("A", false);
    engine::Object::DestroyImmediate(a);
    // One live object is left, so the new one brings the list back to the limit of 2; the dead
    // entry must not be counted.
    GameObject* c = pm.GetObject("A", false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pm.poolDict.at("A")->PrefabList.size(), 2u);
}

TEST_F(Pools, MissingPoolsAndTemplates) {
    // Has a name but no template, unlike CarAI7, which is no pool at all; both requests must
    // return null.
    ObjectPool empty;
    empty.Name = "Empty";
    PoolManager pm({empty});
    EXPECT_EQ(pm.GetObject("CarAI7", true), nullptr);
    EXPECT_EQ(log_.Count("没有这个 CarAI7 池子！"), 1);
    pm.HideAllObject("CarAI8");
    EXPECT_EQ(log_.Count("没有这个 CarAI8 池子！"), 1);
    EXPECT_EQ(pm.GetObject("Empty", true), nullptr);
    EXPECT_TRUE(log_.Contains("pool 'Empty' has no template"));
    // Both failed requests passed true, yet no null entry may end up in the traffic list.
    EXPECT_TRUE(pm.carAIactive.empty());
}

TEST_F(Pools, AssetWithARepeatedNameKeepsTheFirst) {
    // Unlike the managers built above, this one takes its pools from the fixture's asset, where
    // CarAI0 appears twice; the first entry's limit of 4 must win.
    PoolManager& pm = *PoolManager::Instance();
    ASSERT_EQ(pm.pools().size(), 2u);
    EXPECT_EQ(pm.poolDict.at("CarAI0")->MaxCount, 4);
    EXPECT_EQ(log_.Count("the pool name 'CarAI0' is repeated"), 1);
    GameObject* car = pm.GetObject("CarAI1", true);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "AI");
    // The copy is an ordinary scene object, although its template is an asset.
    EXPECT_FALSE(car->isAsset());
}

// A plain TEST without the fixture, so it has to register the component types and create the world
// itself before anything is loaded.
TEST(PoolAsset, TheShippedAssetLoadsCleanly) {
    // Tests run from the project root, where the constant's path is relative to.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(ObjectPoolList::PoolConfigPath)))
        << ObjectPoolList::PoolConfigPath;
    // The traffic prefabs the pools name carry models, bodies and colliders.
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAudioTypes();
    RegisterGameTypes();
    engine::World world;  // the project's own assets folder
    // Starts capturing before the manager is built, because the constructor loads the asset and
    // logs any problem with it.
    engine::LogCapture log;
    PoolManager pm;
    // Checks every entry instead of stopping at the first, so one run lists the text of each
    // warning or error.
    for (const auto& e : log.Entries()) {
        EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;
    }
}

}  // namespace

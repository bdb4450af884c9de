/*
 * Exercises a pool that builds its objects from a template, keeps the waiting ones switched off
 * under an origin object and hands them out again in turn. Each pooled component records the
 * callbacks it receives, which shows building, spawning and despawning in order. The remaining
 * checks cover growth, misuse and memory use during steady circulation.
 */
#include "engine/core/component.h"
#include "framework/pooling/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/support/temp_assets.h"
#include "support/alloc_counter.h"

namespace {

using corvant::plinth::pooling::IPoolable;
using corvant::plinth::pooling::ObjectPool;

struct Puff : engine::Component, IPoolable<Puff> {
    // Ids follow the order of construction, which lets a test see which object a spawn returned.
    // The counter is static and is set back to 0 in SetUp.
    static inline int nextId = 0;
    int id = nextId++;
    std::vector<std::string> calls;
    ObjectPool<Puff>* pool = nullptr;
    void OnBuilt(ObjectPool<Puff>& p) override {
        pool = &p;
        calls.push_back("built");
    }
    void OnSpawned() override { calls.push_back("spawned"); }
    void OnDespawned() override { calls.push_back("despawned"); }
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Puff::nextId = 0;
        engine::ComponentRegistry::Global().Register<Puff>("PoolTestPuff");
        assets.Write("puff.template.json",
                     R"({"name": "Puff", "components": [{"type": "PoolTestPuff"}]})");
        origin = engine.CreateObject("Pool");
    }
    // The braced return builds the pool directly in the caller's variable, without a move. That
    // matters because OnBuilt hands out the pool's address during construction, and it is later
    // compared with the caller's pool.
    ObjectPool<Puff> Make(int size) {
        return {assets.db().LoadTemplate("puff.template.json"), size, origin, 2.f};
    }

    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    engine::SceneObject* origin = nullptr;
};

TEST_F(ObjectPoolTest, NewObjectsWaitSwitchedOffAndGrowInOneBatch) {
    ObjectPool<Puff> pool = Make(2);
    ASSERT_EQ(origin->ChildCount(), 2u);
    Puff* first = origin->GetChild(0)->GetComponent<Puff>();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"built", "despawned"}));
    EXPECT_EQ(first->pool, &pool);
    EXPECT_FALSE(first->sceneObject().activeSelf());

    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(pool.Spawn()->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));  // the third spawn built two more
    EXPECT_EQ(pool.totalObjects(), 4);
    EXPECT_EQ(origin->ChildCount(), 4u);
    EXPECT_TRUE(first->sceneObject().activeSelf());
    EXPECT_EQ(first->calls.back(), "spawned");
}

TEST_F(ObjectPoolTest, DespawnedObjectsComeBackFirstInFirstOut) {
    ObjectPool<Puff> pool = Make(2);
    Puff* a = pool.Spawn();
    Puff* b = pool.Spawn();
    auto* elsewhere = engine.CreateObject("Elsewhere");
    elsewhere->SetLocalPosition({3, 0, 0});
    // With false the local placement is kept, so a moves along with its new parent to x = 3 in the
    // world.
    a->sceneObject().SetParent(elsewhere, false);
    pool.Despawn(a);
    pool.Despawn(b);
    EXPECT_EQ(a->sceneObject().parent(), origin);
    EXPECT_FLOAT_EQ(a->sceneObject().position().x, 3.f);  // world placement kept
    EXPECT_FALSE(a->sceneObject().activeSelf());
    // a was despawned before b, so it is also the first to return.
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.totalObjects(), 2);

    // Steady circulation allocates nothing (beyond the test's own record of calls).
    a->calls.reserve(a->calls.size() + 200);
    // Counting starts after the reserve. The 100 rounds add two entries each, 200 in all, so the
    // list of calls does not have to grow inside the scope.
    test_support::AllocationScope allocs;
    for (int i = 0; i < 100; ++i) {
        pool.Despawn(a);
        a = pool.Spawn();
    }
    EXPECT_EQ(allocs.Count(), 0u);
}

TEST_F(ObjectPoolTest, RefusesDoubleAndForeignDespawnsAndGrowsFromZero) {
    engine::CapturingSink log;
    ObjectPool<Puff> pool = Make(0);
    EXPECT_EQ(pool.totalObjects(), 0);
    Puff* a = pool.Spawn();
    EXPECT_EQ(pool.totalObjects(), 1);
    pool.Despawn(a);
    // The second despawn is refused with an error in the log; queueing a again would let two later
    // spawns return the same object.
    pool.Despawn(a);
    EXPECT_EQ(pool.pooledCount(), 1);
    // Added directly to an object, this component did not come from the pool, so it is turned away
    // and the count stays at 1.
    Puff* foreign = engine.CreateObject("Stray")->AddComponent<Puff>();
    pool.Despawn(foreign);
    EXPECT_EQ(pool.pooledCount(), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "despawned twice"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "did not build"), 1u);
}

}  // namespace

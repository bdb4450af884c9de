/*
 * Exercises references that turn empty when their target dies, and the lookups that find
 * components and objects in a hierarchy. Destruction is requested with Destroy and observed after
 * a following Frame, so the tests run a frame before they look at a reference. The same target is
 * held as an object, as a component and through an interface, and the three must agree.
 */
#include <gtest/gtest.h>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

struct IHittableLike {
    virtual ~IHittableLike() = default;
    virtual int Hit() = 0;
};

class Target : public Component, public IHittableLike {
  public:
    int Hit() override { return 7; }
};

TEST(RefTest, ReadsEmptyOnceTheTargetIsDestroyedEvenWhenItsSlotIsReused) {
    Engine engine;
    auto* obj = engine.CreateObject("A");
    auto* comp = obj->AddComponent<Target>();
    Ref<SceneObject> objRef(obj);
    Ref<Target> compRef(comp);
    // The interface is a second base class, so this pointer may hold another address than the
    // component's; the reference must still follow the component's life.
    Ref<IHittableLike> ifaceRef(static_cast<IHittableLike*>(comp));
    EXPECT_EQ(ifaceRef->Hit(), 7);

    engine.Destroy(obj);
    engine.Frame(0.016f);
    // Reuse the freed slots and, likely, the freed memory.
    for (int i = 0; i < 16; ++i) engine.CreateObject("B")->AddComponent<Target>();

    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(ifaceRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    EXPECT_TRUE(ifaceRef == nullptr);
}

TEST(RefTest, DestroyingAComponentLeavesItsObject) {
    Engine engine;
    auto* obj = engine.CreateObject("A");
    Ref<Target> t(obj->AddComponent<Target>());
    engine.Destroy(t.Get());
    engine.Frame(0.016f);
    EXPECT_FALSE(t);
    // The object pointer is still used here because only the component was destroyed.
    EXPECT_EQ(obj->GetComponent<Target>(), nullptr);
    EXPECT_EQ(obj->ComponentCount(), 0u);
}

TEST(RefTest, LookupsFindComponentsByInterfaceInHierarchyOrder) {
    Engine engine;
    auto* root = engine.CreateObject("Root");
    auto* a = engine.CreateObject("A", root);
    auto* a1 = engine.CreateObject("A1", a);
    // B is created inactive, so the plain search finds two targets, and the search with true also
    // reaches tb, last in order.
    auto* b = engine.CreateObject("B", root, false);
    // The child gets its component before its parent, so finding ta ahead of ta1 shows hierarchy
    // order and not order of creation.
    auto* ta1 = a1->AddComponent<Target>();
    auto* ta = a->AddComponent<Target>();
    auto* tb = b->AddComponent<Target>();

    auto active = root->GetComponentsInChildren<IHittableLike>();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0], ta);
    EXPECT_EQ(active[1], ta1);
    EXPECT_EQ(root->GetComponentsInChildren<IHittableLike>(true).back(), tb);
    // The search upwards begins at the object itself; Z has no Target of its own and so gets the
    // one of its parent A1.
    EXPECT_EQ(a1->GetComponentInParent<Target>(), ta1);
    EXPECT_EQ(engine.CreateObject("Z", a1)->GetComponentInParent<Target>(), ta1);
    EXPECT_EQ(root->Find("A/A1"), a1);
    EXPECT_EQ(engine.FindObject("/Root/A/A1"), a1);
    EXPECT_EQ(root->Find("A/missing"), nullptr);
}

// Reaching through a dead reference is caught where it happens in builds with assertions, with the
// place and the reason in the log, instead of as a crash somewhere behind the null pointer.
TEST(RefDeathTest, DereferencingADeadRefAbortsNamingTheCheck) {
#if TESSEL_ASSERTIONS
    Engine engine;
    auto* obj = engine.CreateObject("A");
    Ref<Target> ref(obj->AddComponent<Target>());
    engine.Destroy(obj);
    engine.Frame(0.016f);
    // A death test runs its statement in a child process, so this process lives on to try the
    // second form of access.
    EXPECT_DEATH(ref->Hit(), "assertion failed: target: a Ref was dereferenced.*ref.h:[0-9]+");
    EXPECT_DEATH((*ref).Hit(), "ref.h:[0-9]+");
#else
    GTEST_SKIP() << "assertions are compiled out of optimised builds";
#endif
}

}  // namespace

// Cached world transforms: a read after any change of the object, a parent or the parent chain
// gives the freshly computed value, and the version tells caches outside the object when it moved.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(TransformCacheTest, WorldValuesFollowEveryChangeUpTheChain) {
    Engine engine;
    SceneObject* root = engine.CreateObject("Root");
    SceneObject* mid = engine.CreateObject("Mid", root);
    SceneObject* leaf = engine.CreateObject("Leaf", mid);
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 0, 2});
    ExpectNear(leaf->position(), {1, 0, 2});
    const uint32_t v0 = leaf->transformVersion();
    EXPECT_EQ(leaf->transformVersion(), v0);  // reading changes nothing

    root->SetLocalScale({2, 2, 2});
    EXPECT_NE(leaf->transformVersion(), v0);
    ExpectNear(leaf->position(), {2, 0, 4});
    ExpectNear(leaf->lossyScale(), {2, 2, 2});

    // Two changes in a row before any read, then a rotation of the root.
    root->SetLocalScale({1, 1, 1});
    mid->SetLocalPosition({0, 0, 1});
    root->SetLocalRotation(Quat::Euler({0, 90, 0}));
    const Vec3 expected = Quat::Euler({0, 90, 0}) * Vec3{0, 0, 3};
    ExpectNear(leaf->position(), expected);
    ExpectNear(leaf->localToWorldMatrix().GetPosition(), expected);
    ExpectNear(leaf->forward(), Quat::Euler({0, 90, 0}) * Vec3::Forward());

    // Reparenting without keeping the world place moves it with its new parent.
    SceneObject* other = engine.CreateObject("Other");
    other->SetPosition({10, 0, 0});
    const uint32_t v1 = leaf->transformVersion();
    leaf->SetParent(other, false);
    EXPECT_NE(leaf->transformVersion(), v1);
    ExpectNear(leaf->position(), {10, 0, 2});
    other->SetPosition({20, 0, 0});
    ExpectNear(leaf->localToWorldMatrix().GetPosition(), {20, 0, 2});
}

}  // namespace

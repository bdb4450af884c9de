/*
 * Casts rays at boxes and spheres and checks which collider is hit, where and how far away. The
 * fixture places colliders in an engine, and the tests query its physics system directly or
 * through a camera's screen point. Queries work on the collider places physics last took over, so
 * moving an object shows only after a sync or a physics step. Layer masks, triggers and a maximum
 * distance narrow the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

using namespace engine;

namespace {

class RaycastTest : public ::testing::Test {
  protected:
    template <class C = BoxCollider>
    C* Make(const char* name, Vec3 pos, int layer = 0, bool trigger = false) {
        SceneObject* o = engine.CreateObject(name);
        // The position is set before the collider is added, because a query finds a collider where
        // it was registered until the next sync or step.
        o->SetPosition(pos);
        o->SetLayer(layer);
        C* c = o->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    PhysicsSystem& physics() { return engine.GetSystem<PhysicsSystem>(); }
    Engine engine;
};

// A ray straight down from above, as a camera looking at the board casts it.
const Ray kDown{{0.2f, 10, 0.3f}, {0, -1, 0}};

TEST_F(RaycastTest, NearestHitFirstWithPointDistanceAndNormal) {
    auto* ground = Make("Ground", {0, 0, 0}, 9);
    auto* piece = Make<SphereCollider>("Piece", {0.2f, 2, 0.3f}, 10, true);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(kDown, hit));
    EXPECT_EQ(hit.collider.Get(), piece);
    // The sphere's top is at 2 + 0.5 = 2.5, and the ray starts at height 10, which leaves 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);

    std::vector<RaycastHit> hits;
    // All hits come nearest first: the sphere, then the top of the box at 0.5, which is 9.5 away.
    ASSERT_EQ(physics().RaycastAll(kDown, hits), 2u);
    EXPECT_EQ(hits[0].collider.Get(), piece);
    EXPECT_EQ(hits[1].collider.Get(), ground);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-5f);
    EXPECT_EQ(hits[1].normal, (Vec3{0, 1, 0}));
}

TEST_F(RaycastTest, MaskTriggersDistanceAndDirectionLengthAreHonoured) {
    auto* ground = Make("Ground", {0, 0, 0}, 9);
    Make<SphereCollider>("Piece", {0.2f, 2, 0.3f}, 10, true);
    Make("Hidden", {0.2f, 5, 0.3f}, 2);  // "Ignore Raycast"
    RaycastHit hit;
    // The mask holds layer 9 alone, so the nearer Hidden and Piece on layers 2 and 10 are passed
    // over.
    ASSERT_TRUE(physics().Raycast(kDown, hit, PhysicsSystem::kInfinity, 1u << 9));
    EXPECT_EQ(hit.collider.Get(), ground);
    // Here the default layers leave out Hidden on layer 2, and the final false leaves out Piece,
    // which is a trigger.
    ASSERT_TRUE(physics().Raycast(kDown, hit, PhysicsSystem::kInfinity,
                                  PhysicsSystem::kDefaultRaycastLayers, false));
    EXPECT_EQ(hit.collider.Get(), ground);
    EXPECT_FALSE(physics().Raycast(kDown, hit, 9.f, 1u << 9));  // the ground is 9.5 away
    // A direction that is not of unit length still measures distance in world units.
    const Ray longDir{kDown.origin, {0, -4, 0}};
    // The ground lies at 2.375 times this direction of length 4, yet the distance reported must be
    // 9.5.
    ASSERT_TRUE(physics().Raycast(longDir, hit, PhysicsSystem::kInfinity, 1u << 9));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);
    // A zero direction counts as a miss.
    EXPECT_FALSE(physics().Raycast({kDown.origin, {0, 0, 0}}, hit));
    EXPECT_FALSE(physics().Raycast({kDown.origin, {0, 1, 0}}, hit));  // pointing away
}

TEST_F(RaycastTest, StartingInsideHitsAtDistanceZero) {
    auto* box = Make("Box", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({{0.1f, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.collider.Get(), box);
    EXPECT_EQ(hit.distance, 0.f);
}

TEST_F(RaycastTest, MovedCollidersAreFoundWhereTheLastStepOrASyncSawThem) {
    auto* box = Make("Box", {0, 0, 0});
    // Moving the object alone does not tell physics, so the next query still hits at the old
    // place.
    box->sceneObject().SetPosition({50, 0, 0});
    RaycastHit hit;
    EXPECT_TRUE(physics().Raycast(kDown, hit));  // still where it was registered
    physics().SyncTransforms();
    EXPECT_FALSE(physics().Raycast(kDown, hit));
    box->sceneObject().SetPosition({0, 0, 0});
    // A frame as long as the fixed step runs a physics step, which takes over the new position
    // without an explicit sync.
    engine.Frame(engine.time().fixedDeltaTime);
    EXPECT_TRUE(physics().Raycast(kDown, hit));
    // Unlike a move, switching a collider off takes effect on the very next query.
    box->SetEnabled(false);
    EXPECT_FALSE(physics().Raycast(kDown, hit));
}

TEST_F(RaycastTest, FromACameraThroughAScreenPoint) {
    // The aspect of 1080 to 1920 is 0.5625, which makes the half width 2.8125 for a half height of
    // 5.
    engine.GetSystem<RenderSystem>().SetScreenSize({1080, 1920});
    SceneObject* camObj = engine.CreateObject("Camera");
    camObj->SetPosition({0, 10, 0});
    camObj->SetLocalEulerAngles({90, 0, 0});  // looking straight down
    auto* camera = camObj->AddComponent<Camera>();
    camera->SetOrthographicSize(5);  // 10 units high, 5.625 wide
    auto* centre = Make("Centre", {0, 0, 0}, 9);
    auto* side = Make("Side", {2.5f, 0, 0}, 9);
    auto* piece = Make<SphereCollider>("Piece", {0, 1, 0}, 10, true);
    RaycastHit hit;
    // This pixel is the middle of the screen, so the ray falls along x = 0, z = 0 and meets the
    // sphere's top at 1.5 before the box's at 0.5.
    ASSERT_TRUE(physics().RaycastFromCamera(*camera, {540, 960}, hit));
    EXPECT_EQ(hit.collider.Get(), piece);
    ASSERT_TRUE(
        physics().RaycastFromCamera(*camera, {540, 960}, hit, PhysicsSystem::kInfinity, 1u << 9));
    EXPECT_EQ(hit.collider.Get(), centre);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    // Near the right edge of the screen: x = 0.907 * 2.8125.
    ASSERT_TRUE(
        physics().RaycastFromCamera(*camera, {1030, 960}, hit, PhysicsSystem::kInfinity, 1u << 9));
    EXPECT_NEAR(hit.point.x, 2.552f, 1e-3f);
    // Side spans x from 2 to 3 and contains 2.552, while Centre ends at 0.5.
    EXPECT_EQ(hit.collider.Get(), side);
    std::vector<RaycastHit> hits;
    // Piece and Centre lie under the middle of the screen; Side does not.
    EXPECT_EQ(physics().RaycastAllFromCamera(*camera, {540, 960}, hits), 2u);
}

}  // namespace

/*
 * Runs whole engine frames and checks which trigger enter and exit hooks fire, in what order and
 * after which step. A logging component on the test objects turns hook calls into short strings in
 * a vector owned by the fixture, which it finds through a file-level pointer set before the test
 * body runs. Tests change colliders between frames, step the engine, then compare that vector and
 * the physics system's contact count. The last two tests cover the layer matrix as it arrives from
 * project settings, without the fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "support/alloc_counter.h"

using namespace engine;

namespace {

// Null means hooks are not recorded. The allocation test relies on that, since pushing strings
// would add to its count.
std::vector<std::string>* g_events = nullptr;

// Writes "Self+Other" on enter and "Self-Other" on exit.
class ContactLog : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { Write('+', other); }
    void OnTriggerExit(Collider& other) override { Write('-', other); }

  private:
    void Write(char sign, Collider& other) {
        // The object whose hook runs is named first, so one overlap of Trigger and Ball yields
        // "Trigger+Ball" from one side and "Ball+Trigger" from the other.
        if (g_events) g_events->push_back(sceneObject().name() + sign + other.sceneObject().name());
    }
};

class Thrower : public Component {
  public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("hook failed"); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }

    // The position is set in world space even when a parent is given. ContactLog goes on last
    // here, so a component a test adds afterwards comes behind the log.
    template <class C = BoxCollider>
    C* Make(const std::string& name, Vec3 pos, bool trigger, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->SetPosition(pos);
        C* c = o->AddComponent<C>();
        c->isTrigger = trigger;
        o->AddComponent<ContactLog>();
        return c;
    }
    // Feeding exactly one fixed delta per frame makes n frames worth n fixed steps. The delta is
    // read anew on each pass, so a test may change it first.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(engine.time().fixedDeltaTime);
    }
    PhysicsSystem& physics() { return engine.GetSystem<PhysicsSystem>(); }

    // Declared before the engine and so destroyed after it. TearDown has nulled the pointer by
    // then, so hooks run while the engine is torn down write nothing.
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(PhysicsTest, EnterAndExitReachBothSidesOnceWhileSolidPairsStaySilent) {
    Make("Trigger", {0, 0, 0}, true);
    auto* ball = Make<SphereCollider>("Ball", {5, 0, 0}, false);
    Make("WallA", {20, 0, 0}, false);
    // The walls span 19.5 to 20.5 and 20 to 21, so they do overlap. They must stay silent because
    // neither is a trigger.
    Make("WallB", {20.5f, 0, 0}, false);
    Step();
    EXPECT_TRUE(events.empty());

    ball->sceneObject().SetPosition({0.8f, 0, 0});  // sphere 0.5 reaches into the box's 0.5
    // Three steps with a lasting overlap: a repeated enter would show up as extra strings in the
    // exact comparison.
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"Trigger+Ball", "Ball+Trigger"}));
    events.clear();
    // The distance equals 0.5 + 0.5, and these values are exact in float, so the strict boundary
    // can be tested without a tolerance.
    ball->sceneObject().SetPosition({1.0f, 0, 0});  // touching only: no longer inside
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Trigger-Ball", "Ball-Trigger"}));
    EXPECT_EQ(physics().ContactCount(), 0u);
}

TEST_F(PhysicsTest, MovedColliderIsSeenAtTheNextFixedStepNotBefore) {
    Make("Trigger", {0, 0, 0}, true);
    auto* box = Make("Box", {3, 0, 0}, false);
    engine.time().fixedDeltaTime = 0.02f;
    Step();
    box->sceneObject().SetPosition({0.5f, 0, 0});
    EXPECT_TRUE(events.empty());
    // The Step above used up a whole fixed delta, so 0.01 fills half of the next one and the
    // second 0.01 completes it.
    engine.Frame(0.01f);  // no fixed step falls in this frame
    EXPECT_TRUE(events.empty());
    engine.Frame(0.01f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PhysicsTest, SwitchingOffDestroyingOrDisablingReportsTheExit) {
    struct Case {
        const char* name;
        void (*leave)(Engine&, BoxCollider&);
    };
    const Case cases[] = {
        {"disable collider", [](Engine&, BoxCollider& c) { c.SetEnabled(false); }},
        {"deactivate object", [](Engine&, BoxCollider& c) { c.sceneObject().SetActive(false); }},
        {"deactivate parent",
         [](Engine&, BoxCollider& c) { c.sceneObject().parent()->SetActive(false); }},
        {"destroy object", [](Engine& e, BoxCollider& c) { e.Destroy(&c.sceneObject()); }},
        {"destroy collider", [](Engine& e, BoxCollider& c) { e.Destroy(&c); }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case gets its own engine, so nothing destroyed or disabled carries over. The log
        // pointer still leads to the fixture's vector, which is why that is cleared here.
        Engine local;
        g_events->clear();
        SceneObject* holder = local.CreateObject("Holder");
        auto* trigger = local.CreateObject("Trigger")->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->sceneObject().AddComponent<ContactLog>();
        // The holder exists for the parent case, where the piece itself stays switched on.
        SceneObject* piece = local.CreateObject("Piece", holder);
        piece->AddComponent<ContactLog>();
        auto* box = piece->AddComponent<BoxCollider>();
        local.Frame(0.02f);
        ASSERT_EQ(events.size(), 2u);
        events.clear();
        tc.leave(local, *box);
        local.Frame(0.02f);
        // Both sides are expected in the destroy cases too, so the leaving object must still hear
        // its exit and be able to give its name.
        EXPECT_EQ(events, (std::vector<std::string>{"Trigger-Piece", "Piece-Trigger"}));
        EXPECT_EQ(local.GetSystem<PhysicsSystem>().ContactCount(), 0u);
    }
}

TEST_F(PhysicsTest, SwitchedBackOnItEntersAgain) {
    Make("Trigger", {0, 0, 0}, true);
    auto* box = Make("Box", {0, 0, 0}, false);
    Step();
    box->sceneObject().SetActive(false);
    // Off and on again between two steps must not pass for an unbroken contact: the next step
    // reports both exits, then both enters.
    box->sceneObject().SetActive(true);
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Trigger+Box", "Box+Trigger", "Trigger-Box",
                                                "Box-Trigger", "Trigger+Box", "Box+Trigger"}));
}

TEST_F(PhysicsTest, LayerMatrixFiltersPairsAndAChangeIsAppliedAtTheNextStep) {
    auto* trigger = Make("Trigger", {0, 0, 0}, true);
    auto* box = Make("Box", {0, 0, 0}, false);
    trigger->sceneObject().SetLayer(8);
    box->sceneObject().SetLayer(9);
    // Set as (9, 8) and queried as (8, 9): the order of the two layers must not matter.
    physics().IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(8, 9));
    Step();
    EXPECT_TRUE(events.empty());

    physics().IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(events.size(), 2u);
    physics().IgnoreLayerCollision(8, 9);
    Step();
    // The log is not cleared in this test, so sizes are running totals: 2 enters, then 2 exits
    // make 4. The reset below brings 2 enters and the layer change 2 exits, which gives 8.
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2], "Trigger-Box");

    // Moving the object onto an ignored layer also ends the contact.
    physics().ResetLayerCollisions();
    Step();
    physics().IgnoreLayerCollision(8, 0);
    box->sceneObject().SetLayer(0);
    Step();
    EXPECT_EQ(events.size(), 8u);
    EXPECT_EQ(physics().ContactCount(), 0u);
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverReportEachOther) {
    auto* a = Make("Self", {0, 0, 0}, true);
    a->sceneObject().AddComponent<SphereCollider>()->isTrigger = true;
    Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsTest, ThrowingHookIsLoggedAndTheOtherComponentsStillHear) {
    CapturingSink log;
    // Built by hand because Make would put the log ahead of the thrower.
    SceneObject* t = engine.CreateObject("Trigger");
    t->AddComponent<BoxCollider>()->isTrigger = true;
    t->AddComponent<Thrower>();  // ahead of the log, which must still be called
    t->AddComponent<ContactLog>();
    Make("Box", {0, 0, 0}, false);
    Step();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "hook failed"), 1u);
    EXPECT_EQ(events.size(), 2u);
}

// A hook that switches the other collider off (a collected piece turning its hitbox off) must
// not make either side hear the exit before the enter.
class DisableOtherOnEnter : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(PhysicsTest, ColliderSwitchedOffInsideAHookLeavesAfterItsEnterWasDelivered) {
    auto* trigger = Make("Trigger", {0, 0, 0}, true);
    trigger->sceneObject().AddComponent<DisableOtherOnEnter>();
    Make("Piece", {0, 0, 0}, false);
    Make("Piece2", {0.2f, 0, 0}, false);
    Step();
    // The log precedes the disabling component on Trigger, so its enter is written first. Piece
    // still hears its enter with its collider already off, then both exits follow within the same
    // step, before Piece2's turn.
    EXPECT_EQ(events, (std::vector<std::string>{"Trigger+Piece", "Piece+Trigger", "Trigger-Piece",
                                                "Piece-Trigger", "Trigger+Piece2", "Piece2+Trigger",
                                                "Trigger-Piece2", "Piece2-Trigger"}));
    EXPECT_EQ(physics().ContactCount(), 0u);
}

TEST_F(PhysicsTest, ShapesFollowScaleParentsAndRotation) {
    SceneObject* parent = engine.CreateObject("Parent");
    parent->SetPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    auto* box = Make("Box", {0, 0, 0}, true, parent);
    box->sceneObject().SetLocalPosition({1, 0, 0});  // world x = 12
    box->size = {1, 1, 3};
    box->sceneObject().SetLocalEulerAngles({0, 90, 0});  // the long side now runs along x
    const ColliderShape s = box->WorldShape();
    // The size of 3 along z doubles to 6 under the parent's scale and is turned onto x, so the box
    // reaches 12 - 3 = 9 and 12 + 3 = 15.
    EXPECT_NEAR(s.bounds.min.x, 9.f, 1e-4f);
    EXPECT_NEAR(s.bounds.max.x, 15.f, 1e-4f);
    EXPECT_NEAR(s.bounds.max.z, 1.f, 1e-4f);
    auto* ball = Make<SphereCollider>("Ball", {0, 0, 0}, false, parent);
    ball->center = {0, 0, 1};
    const ColliderShape b = ball->WorldShape();
    EXPECT_NEAR(b.radius, 1.f, 1e-5f);
    // Make placed the ball at the world origin despite the parent. Its centre offset of 1 is
    // scaled by 2, giving z = 2.
    EXPECT_NEAR(b.center.z, 2.f, 1e-5f);
}

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 50; ++i) Make("Tile", {float(i), 0, 0}, true);
    for (int i = 0; i < 10; ++i)
        movers.push_back(
            &Make<SphereCollider>("Mover", {float(i * 5), 0, 3}, false)->sceneObject());
    g_events = nullptr;
    // Movers sweep x from -5 to 54 and switch between z 0, on the tiles, and z 3, clear of them,
    // every ten steps. The pattern repeats after 60 steps, so contacts keep starting and ending.
    auto run = [&](int steps, int from) {
        for (int s = from; s < from + steps; ++s) {
            for (std::size_t m = 0; m < movers.size(); ++m)
                movers[m]->SetPosition(
                    {float((s + m * 7) % 60) - 5, 0, (s / 10) % 2 == 0 ? 0.f : 3.f});
            Step();
        }
    };
    run(200, 0);  // warm up the buckets and the contact table
    test_support::AllocationScope scope;
    // Starting at 200 continues the motion where the warm-up stopped, and those 200 steps had
    // covered the 60-step pattern three times.
    run(400, 200);
    EXPECT_EQ(scope.Count(), 0u);
}

TEST(ProjectSettingsPhysicsTest, IgnoredPairsComeFromTheProjectFileAndBadNamesAreRejected) {
    Engine engine;
    auto settings = std::make_shared<ProjectSettings>();
    settings->layers = {{8, "Player"}, {9, "Ground"}};
    settings->ignoreLayerCollisions = {{"Ground", "Player"}};
    settings->Validate();
    settings->Apply(engine);
    auto& physics = engine.GetSystem<PhysicsSystem>();
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 9));
    // Ignoring the pair must not make a layer ignore itself.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));

    settings->ignoreLayerCollisions = {{"Ground", "Grund"}};
    try {
        settings->Validate();
        FAIL() << "an unknown layer name was accepted";
    } catch (const Error& e) {
        // The message has to give the entry's index and the unknown name, which is why the
        // exception is caught and not merely expected.
        EXPECT_NE(std::string(e.what()).find("ignoreLayerCollisions/0: no layer named 'Grund'"),
                  std::string::npos);
    }
    // An entry with one name is no pair and must be refused as well.
    settings->ignoreLayerCollisions = {{"Ground"}};
    EXPECT_THROW(settings->Validate(), Error);
}

TEST(ProjectSettingsPhysicsTest, TheProjectFileLoadsWithItsLayerMatrix) {
    Engine engine;
    AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    auto settings = assets.Load<ProjectSettings>("project.json");
    settings->Apply(engine);
    const int ground = settings->LayerIndex("Ground");
    ASSERT_GE(ground, 0);
    // Asserted so that a missing layer ends the test before a negative index reaches the physics
    // calls below.
    for (const char* layer : {"Player", "Piece", "Door", "Hazard", "Projectile", "UI"})
        ASSERT_GE(settings->LayerIndex(layer), 0) << layer;
    EXPECT_TRUE(engine.GetSystem<PhysicsSystem>().GetIgnoreLayerCollision(
        ground, settings->LayerIndex("Piece")));
    EXPECT_FALSE(engine.GetSystem<PhysicsSystem>().GetIgnoreLayerCollision(
        settings->LayerIndex("Player"), settings->LayerIndex("Piece")));
}

}  // namespace

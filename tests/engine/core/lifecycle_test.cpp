/*
 * Pins down when the engine calls component hooks, and how its systems and the engine itself come
 * and go. Recorder components append "object.hook" to a trace shared through a global pointer, and
 * the tests compare that trace after creating, switching, moving or destroying objects. Most clear
 * it just before the step they look at. The tests at the end use small systems that count frames
 * or look other systems up while being destroyed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

// Hooks take no arguments, so they find the running test's trace here. While it is null nothing is
// recorded.
std::vector<std::string>* g_trace = nullptr;

void Trace(const Component& c, const char* hook) {
    // Asks the object for its name, so it relies on the scene object being alive in every hook,
    // OnDestroy included.
    if (g_trace) g_trace->push_back(c.sceneObject().name() + "." + hook);
}

class Recorder : public Component {
  public:
    void Awake() override { Trace(*this, "Awake"); }
    void OnEnable() override { Trace(*this, "OnEnable"); }
    void Start() override { Trace(*this, "Start"); }
    void Update() override { Trace(*this, "Update"); }
    void FixedUpdate() override { Trace(*this, "FixedUpdate"); }
    void LateUpdate() override { Trace(*this, "LateUpdate"); }
    void OnDisable() override { Trace(*this, "OnDisable"); }
    void OnDestroy() override { Trace(*this, "OnDestroy"); }
};

// Creates a child object with a recorder from inside its own Update.
class SpawnsInUpdate : public Component {
  public:
    void Update() override {
        // Without this guard each frame would add another child.
        if (done) return;
        done = true;
        auto* child = sceneObject().engine().CreateObject("Child");
        child->AddComponent<Recorder>();
    }
    bool done = false;
};

class Thrower : public Component {
  public:
    void Update() override { throw InvalidOperationError("boom"); }
};

// Overrides no hook, so the engine has nothing to call on it each frame.
class Idle : public Component {};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_trace = &trace; }
    // Runs before the fixture's members are destroyed, so the hooks called while its engine shuts
    // down are not recorded.
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    Engine engine;
};

TEST_F(LifecycleTest, CreationCodeRunsAtOnceAndStartWaitsForTheNextFrame) {
    auto* obj = engine.CreateObject("A");
    obj->AddComponent<Recorder>();
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    trace.clear();
    // With the fixed step as long as the frame, exactly one FixedUpdate falls into it.
    engine.time().fixedDeltaTime = 1.f / 60;
    engine.Frame(1.f / 60);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsInTheFollowingFrame) {
    engine.CreateObject("Spawner")->AddComponent<SpawnsInUpdate>();
    engine.Frame(1.f / 60);
    // The child is awake and enabled at once, but gets neither Start nor Update in the frame that
    // made it.
    EXPECT_EQ(trace, (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
    trace.clear();
    engine.Frame(1.f / 60);
    // Guards the index below; a failed ASSERT leaves the test at once.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "Child.Start");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Child.Update"), trace.end());
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationOnly) {
    auto* obj = engine.CreateObject("A", nullptr, false);
    obj->AddComponent<Recorder>();
    EXPECT_TRUE(trace.empty());
    obj->SetActive(true);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeAtOnce) {
    auto* parent = engine.CreateObject("P");
    auto* child = engine.CreateObject("C", parent);
    child->AddComponent<Recorder>();
    engine.Frame(1.f / 60);
    trace.clear();
    parent->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"C.OnDisable"}));
    // Only the parent was switched off. The child's own flag stays set, so it is inactive just
    // through its ancestor.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    trace.clear();
    // The disabled child gets no hooks in later frames either.
    engine.Frame(1.f / 60);
    EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithDisableThenDestroy) {
    auto* obj = engine.CreateObject("A");
    obj->AddComponent<Recorder>();
    engine.CreateObject("Child", obj)->AddComponent<Recorder>();
    // A Ref turns null when its object is destroyed. The plain pointer `obj` does not and must not
    // be used after the next frame.
    Ref<SceneObject> ref(obj);
    engine.Frame(1.f / 60);
    trace.clear();

    engine.Destroy(obj);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.Frame(1.f / 60);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    // The frame still ran for it, then disable and destroy, parent before child.
    std::vector<std::string> tail(trace.end() - 4, trace.end());
    // All OnDisable calls come before the first OnDestroy, so no object is destroyed while another
    // in the subtree is still enabled.
    EXPECT_EQ(tail, (std::vector<std::string>{"A.OnDisable", "Child.OnDisable", "A.OnDestroy",
                                              "Child.OnDestroy"}));
    EXPECT_EQ(engine.RootCount(), 0u);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsState) {
    auto* obj = engine.CreateObject("A");
    auto* r = obj->AddComponent<Recorder>();
    engine.Frame(1.f / 60);
    r->SetEnabled(false);
    trace.clear();
    engine.Frame(1.f / 60);
    EXPECT_TRUE(trace.empty());
    r->SetEnabled(true);
    engine.Frame(1.f / 60);
    // SetEnabled calls OnEnable at once, so it stands in the trace before anything from the frame.
    EXPECT_EQ(trace.front(), "A.OnEnable");
    // Start runs once in a component's life, and enabling it again does not repeat it.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.Start"), 0);
}

TEST_F(LifecycleTest, AnErrorInOneComponentIsLoggedAndTheFrameGoesOn) {
    CapturingSink log;
    engine.CreateObject("Bad")->AddComponent<Thrower>();
    engine.CreateObject("Good")->AddComponent<Recorder>();
    engine.Frame(1.f / 60);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Good.Update"), trace.end());
    // Exactly one error: the failing component is reported and the others add none. The ASSERT
    // also guards lines()[0] below.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.lines()[0].text.find("Update on 'Bad'"), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find("boom"), std::string::npos);

    // In this mode the exception leaves Frame instead of being logged, so a test that sets it
    // can't overlook an error.
    engine.SetFailFast(true);
    EXPECT_THROW(engine.Frame(1.f / 60), InvalidOperationError);
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameHooksCostNothingPerFrame) {
    for (int i = 0; i < 100; ++i) engine.CreateObject("Idle")->AddComponent<Idle>();
    engine.CreateObject("Busy")->AddComponent<Recorder>();
    engine.Frame(1.f / 60);
    // Only the Recorder is on the update list, whatever the number of idle components.
    EXPECT_EQ(engine.UpdateListSize(), 1u);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacementAndFollowsActivity) {
    auto* a = engine.CreateObject("A");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 2});
    auto* off = engine.CreateObject("Off", nullptr, false);
    auto* b = engine.CreateObject("B");
    b->AddComponent<Recorder>();
    b->SetPosition({12, 0, 0});
    b->SetParent(a, true);
    EXPECT_FLOAT_EQ(b->position().x, 12.f);
    // The parent stands at x = 10 with scale 2, so world x = 12 becomes (12 - 10) / 2 = 1 locally.
    EXPECT_FLOAT_EQ(b->localPosition().x, 1.f);
    trace.clear();
    // B itself stays switched on, but its new parent is inactive, so it is disabled at once.
    b->SetParent(off, true);
    EXPECT_EQ(trace, (std::vector<std::string>{"B.OnDisable"}));
    // An object can't be its own parent; that would close the hierarchy into a loop.
    EXPECT_THROW(a->SetParent(a), InvalidOperationError);
}

TEST_F(LifecycleTest, ShutdownDestroysEverythingWithHooks) {
    {
        Engine local;
        local.CreateObject("X")->AddComponent<Recorder>();
        // Drops the Awake and OnEnable entries, leaving only what the engine's end adds as the
        // scope closes.
        trace.clear();
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"X.OnDisable", "X.OnDestroy"}));
}

}  // namespace

namespace {

// A system that brings up another one from inside its own phase, as lazily created systems do.
struct LateSystem : engine::EngineSystem {
    int frames = 0;
    void BeginFrame() override { ++frames; }
};
struct EagerSystem : engine::EngineSystem {
    engine::Engine* engine = nullptr;
    void BeginFrame() override {
        // Null until the test sets it. The first request creates the system, here while the engine
        // is going through its systems for BeginFrame.
        if (engine) engine->GetSystem<LateSystem>();
    }
};

TEST(EngineSystemsTest, ASystemCreatedDuringAPhaseJoinsAfterIt) {
    engine::Engine engine;
    engine.GetSystem<EagerSystem>().engine = &engine;
    engine.Frame(0.016f);
    ASSERT_NE(engine.FindSystem<LateSystem>(), nullptr);
    // The new system missed the phase that created it, so its count is still 0; the next frame
    // brings it to 1.
    EXPECT_EQ(engine.FindSystem<LateSystem>()->frames, 0);
    engine.Frame(0.016f);
    EXPECT_EQ(engine.FindSystem<LateSystem>()->frames, 1);
}

// Looks itself and an earlier system up while it is destroyed, as code run by a system's
// destructor (a callback's captures) may.
struct FirstSystem : engine::EngineSystem {};
struct LooksUpWhenDestroyed : engine::EngineSystem {
    ~LooksUpWhenDestroyed() override {
        *foundSelf = engine->FindSystem<LooksUpWhenDestroyed>() != nullptr;
        *foundFirst = engine->FindSystem<FirstSystem>() != nullptr;
    }
    engine::Engine* engine = nullptr;
    // The results go to variables outside the object, because it is gone by the time the test
    // reads them.
    bool* foundSelf = nullptr;
    bool* foundFirst = nullptr;
};

TEST(EngineSystemsTest, SystemsEndLastFirstAndAreNotFoundOnceTheirEndBegins) {
    // Both start as the opposite of what is expected, so the test also fails if the destructor
    // never runs.
    bool foundSelf = true, foundFirst = false;
    {
        engine::Engine engine;
        engine.GetSystem<FirstSystem>();
        // Created after FirstSystem and so destroyed before it, which is why its destructor still
        // finds the earlier one.
        auto& late = engine.GetSystem<LooksUpWhenDestroyed>();
        late.engine = &engine;
        late.foundSelf = &foundSelf;
        late.foundFirst = &foundFirst;
    }
    EXPECT_FALSE(foundSelf);
    EXPECT_TRUE(foundFirst);
}

TEST(EngineLifetimeTest, AnEngineEndingOutOfTurnLeavesNoDanglingCurrentEngine) {
    // Optionals let the test end the engines in the order they were created, where plain locals
    // would end in reverse.
    std::optional<engine::Engine> first, second;
    first.emplace();
    second.emplace();
    // The newer engine is the current one, and ending the older must leave it so.
    first.reset();
    ASSERT_TRUE(engine::Engine::HasCurrent());
    EXPECT_EQ(&engine::Engine::Current(), &*second);
    second.reset();
    EXPECT_FALSE(engine::Engine::HasCurrent());
}

}  // namespace

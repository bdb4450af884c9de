#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "grids/interactable_objects/i_trigger_listener.h"
#include "grids/interactable_objects/proxy_for.h"
#include "grids/interactable_objects/trigger_for.h"
#include "support/alloc_counter.h"

using namespace corvant::interactable_objects;
using engine::Vec3;

namespace {

class Piece : public engine::Component {};
class PieceProxy : public ProxyFor<Piece> {};
class PieceTrigger : public TriggerFor<Piece> {};

// An interface target, as the game's hit checks use.
class IHit {
  public:
    virtual ~IHit() = default;
};
class Hitbox : public engine::Component, public IHit {};
class HitChecker : public TriggerFor<IHit> {};

template <class T>
struct Recorder : ITriggerListener<T> {
    void OnObjectEntered(T& obj) override { log.push_back("+" + Name(obj)); }
    void OnObjectLeft(T& obj) override { log.push_back("-" + Name(obj)); }
    static std::string Name(T& obj) {
        return dynamic_cast<engine::Component&>(obj).sceneObject().name();
    }
    std::vector<std::string> log;
};

class ListenerComponent : public engine::Component, public ITriggerListener<Piece> {
  public:
    void OnObjectEntered(Piece&) override { ++heard; }
    void OnObjectLeft(Piece&) override { ++heard; }
    int heard = 0;
};

class TriggerForTest : public ::testing::Test {
  protected:
    TriggerForTest() {
        auto* t = engine.CreateObject("Trigger");
        t->AddComponent<engine::BoxCollider>()->isTrigger = true;
        trigger = t->AddComponent<PieceTrigger>();
        trigger->Init(&recorder);
    }
    // A piece whose two colliders sit on child objects with proxies, at x and x + 0.4.
    Piece* MakePiece(const char* name, float x) {
        auto* root = engine.CreateObject(name);
        root->SetPosition({x, 0, 0});
        Piece* piece = root->AddComponent<Piece>();
        for (int i = 0; i < 2; ++i) {
            auto* child = engine.CreateObject("Hitbox" + std::to_string(i), root);
            child->SetLocalPosition({0.4f * static_cast<float>(i), 0, 0});
            child->AddComponent<engine::SphereCollider>()->radius = 0.3f;
            child->AddComponent<PieceProxy>();
        }
        return piece;
    }
    void Step() { engine.Frame(engine.time().fixedDeltaTime); }

    Recorder<Piece> recorder;  // outlives the engine, whose shutdown still reports exits
    engine::Engine engine;
    PieceTrigger* trigger;
};

TEST_F(TriggerForTest, AnObjectWithTwoCollidersIsReportedOnceInAndOnceOut) {
    Piece* piece = MakePiece("Piece", 5);
    engine::SceneObject& root = piece->sceneObject();
    Step();
    root.SetPosition({-0.2f, 0, 0});  // both colliders inside
    Step();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"+Piece"}));
    EXPECT_EQ(trigger->CollidersInside(*piece), 2u);
    root.SetPosition({-0.9f, 0, 0});  // the first has left, the second is still in
    Step();
    EXPECT_EQ(trigger->CollidersInside(*piece), 1u);
    EXPECT_EQ(recorder.log.size(), 1u);
    root.SetPosition({-3, 0, 0});
    Step();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"+Piece", "-Piece"}));
    // Back in, and switched off while inside: the exits report it left.
    root.SetPosition({0, 0, 0});
    Step();
    root.SetActive(false);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"+Piece", "-Piece", "+Piece", "-Piece"}));
}

TEST_F(TriggerForTest, CollidersThatResolveToNothingAreIgnoredInAndOut) {
    auto* stranger = engine.CreateObject("Stranger");
    stranger->AddComponent<engine::BoxCollider>();
    auto* orphan = engine.CreateObject("Orphan");  // a proxy with nothing above it
    orphan->AddComponent<engine::BoxCollider>();
    orphan->AddComponent<PieceProxy>();
    Step();
    stranger->SetPosition({9, 0, 0});
    orphan->SetPosition({9, 0, 0});
    Step();
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(TriggerForTest, ManualTargetWinsOverTheParents) {
    Piece* chosen = MakePiece("Chosen", 20);
    auto* parent = engine.CreateObject("Parent");
    parent->AddComponent<Piece>();
    auto* child = engine.CreateObject("Child", parent, false);
    child->AddComponent<engine::BoxCollider>();
    child->AddComponent<PieceProxy>()->manualTarget = chosen;
    child->SetActive(true);  // Awake resolves the target now
    EXPECT_EQ(child->GetComponent<PieceProxy>()->Target(), chosen);
    Step();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"+Chosen"}));
}

TEST_F(TriggerForTest, TheTargetOnTheProxysOwnObjectComesFirst) {
    auto* parent = engine.CreateObject("Parent");
    parent->AddComponent<Piece>();
    auto* child = engine.CreateObject("Child", parent);
    Piece* own = child->AddComponent<Piece>();
    auto* proxy = child->AddComponent<PieceProxy>();
    EXPECT_EQ(proxy->Target(), own);
}

TEST_F(TriggerForTest, AnExitWithoutAnEnterReportsTheObjectLeft) {
    Piece* piece = MakePiece("Piece", 30);
    auto* collider = piece->sceneObject().GetChild(0)->GetComponent<engine::Collider>();
    trigger->OnTriggerExit(*collider);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"-Piece"}));
}

TEST_F(TriggerForTest, InterfaceTargetsResolveThroughTheInterface) {
    Recorder<IHit> hits;
    engine::Engine local;  // torn down before `hits`
    auto* checkerObj = local.CreateObject("Checker");
    checkerObj->SetPosition({50, 0, 0});
    checkerObj->AddComponent<engine::BoxCollider>()->isTrigger = true;
    checkerObj->AddComponent<HitChecker>()->Init(&hits);
    auto* box = local.CreateObject("Body");
    box->SetPosition({50, 0, 0});
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<Hitbox>();
    local.Frame(0.02f);
    EXPECT_EQ(hits.log, (std::vector<std::string>{"+Body"}));
}

// A listener that is a component stops hearing once it is destroyed.
TEST_F(TriggerForTest, DestroyedListenerComponentsHearNothing) {
    engine::CapturingSink log;
    auto* listener = engine.CreateObject("Listener")->AddComponent<ListenerComponent>();
    trigger->Init(listener);
    engine.Destroy(&listener->sceneObject());
    Step();
    MakePiece("Late", 0);
    Step();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no listener"), 1u);
}

}  // namespace

namespace {

// A long match: piece after piece comes in and leaves. The table holds only what is inside, so
// it neither grows nor allocates once the first few have passed through.
TEST_F(TriggerForTest, PiecesThatLeftDoNotPileUp) {
    std::vector<Piece*> pieces;
    for (int i = 0; i < 40; ++i)
        pieces.push_back(MakePiece(("P" + std::to_string(i)).c_str(), 10 + i * 3.f));
    recorder.log.reserve(256);
    Step();
    // In, then back to where it waited (so the pieces never pile up on one another).
    auto passThrough = [&](Piece* p) {
        const Vec3 home = p->sceneObject().position();
        p->sceneObject().SetPosition({-0.2f, 0, 0});
        Step();
        p->sceneObject().SetPosition(home);
        Step();
    };
    for (int i = 0; i < 4; ++i) passThrough(pieces[static_cast<size_t>(i)]);
    test_support::AllocationScope scope;
    for (int i = 4; i < 40; ++i) passThrough(pieces[static_cast<size_t>(i)]);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(recorder.log.size(), 80u);
    EXPECT_EQ(trigger->CollidersInside(*pieces[0]), 0u);
}

}  // namespace

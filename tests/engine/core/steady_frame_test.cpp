/*
 * Runs a populated engine until its buffers have grown, then requires that further frames make no
 * heap allocation. Movers supply the updates, and one pulse supplies a repeating routine that
 * raises an event.
 */
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "support/alloc_counter.h"

using namespace engine;

namespace {

class Mover : public Component {
  public:
    void Update() override {
        sceneObject().SetLocalPosition(sceneObject().localPosition() + Vec3{0.01f, 0, 0});
    }
    void FixedUpdate() override { ++fixedSteps; }
    int fixedSteps = 0;
};

class Pulse : public Component {
  public:
    Event<int> pulsed;
    void Start() override {
        // Started from Start, so the routine is set up during the warm-up frames and not while
        // allocations are counted.
        sceneObject().engine().routines().WaitThenDoRepeated(*this, 0.05f, 0.05f,
                                                             [this] { pulsed.Invoke(++count); });
    }
    int count = 0;
};

TEST(SteadyFrameTest, FramesWithUpdatesRoutinesAndEventsAllocateNothing) {
    Engine engine;
    for (int i = 0; i < 200; ++i) engine.CreateObject("Mover")->AddComponent<Mover>();
    auto* pulse = engine.CreateObject("Pulse")->AddComponent<Pulse>();
    int heard = 0;
    pulse->pulsed.Add(pulse, [&heard](int) { ++heard; });
    // Warm up: starts run and buffers reach their working size.
    for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60);

    test_support::AllocationScope scope;
    for (int i = 0; i < 600; ++i) engine.Frame(1.f / 60);
    EXPECT_EQ(scope.Count(), 0u);
    // Proves that the measured frames did real work: 600 frames are 10 s, which at one pulse per
    // 0.05 s makes about 200.
    EXPECT_GT(heard, 100);
}

}  // namespace

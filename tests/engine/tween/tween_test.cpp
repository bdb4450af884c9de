#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/curve.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() { engine.SetFailFast(true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    Tween FloatTween(float from, float to, float duration) {
        value = from;
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }

    Engine engine;
    float value = 0;
};

TEST_F(TweenTest, RunsFromTheStartValueToExactlyTheEndValueOverItsDuration) {
    int completions = 0;
    Tween t = FloatTween(2.f, 5.f, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(t.Duration(), 0.3f);
    Frames(17);
    EXPECT_GT(value, 2.f);
    EXPECT_LT(value, 5.f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);  // 18 frames of 1/60 s are 0.3 s
    EXPECT_EQ(value, 5.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 5.f);
}

TEST_F(TweenTest, EasesOutQuadByDefault) {
    FloatTween(0.f, 1.f, 1.f);
    Frames(30);
    EXPECT_NEAR(value, 0.75f, 1e-4f);  // out-quad at half time
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    FloatTween(0.f, 10.f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    value = 4.f;  // changed during the delay: the tween starts from here
    Frames(15);
    EXPECT_NEAR(value, 4.f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(value, 7.f, 1e-3f);
    Frames(15);
    EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, FollowsScaledTime) {
    Tween t = FloatTween(0.f, 1.f, 0.5f);
    engine.time().timeScale = 0.5f;
    Frames(59);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 1.f);
}

// A tween made in a frame's Update first moves in the next frame, and finishes in the same frame
// as a timed wait of the same length started alongside it.
class StartsTweenInUpdate : public Component {
  public:
    void Update() override {
        if (started) return;
        started = true;
        Tweens::LocalMoveX(sceneObject(), 1.f, 0.3f).SetEase(Ease::Linear).OnComplete([this] {
            tweenFrame = Time::frameCount();
        });
        sceneObject().engine().routines().WaitThenDo(*this, 0.3f,
                                                     [this] { waitFrame = Time::frameCount(); });
        startFrame = Time::frameCount();
    }
    void LateUpdate() override {
        seenInLateUpdate[Time::frameCount()] = sceneObject().localPosition().x;
    }
    bool started = false;
    uint64_t startFrame = 0, tweenFrame = 0, waitFrame = 0;
    std::map<uint64_t, float> seenInLateUpdate;
};

TEST_F(TweenTest, RunsAfterUpdateAndRoutinesAndBeforeLateUpdate) {
    auto* c = engine.CreateObject("Mover")->AddComponent<StartsTweenInUpdate>();
    Frames(30);
    EXPECT_EQ(c->tweenFrame, c->startFrame + 18);
    EXPECT_EQ(c->waitFrame, c->tweenFrame);
    // LateUpdate of the start frame still sees 0; the next frame's LateUpdate sees the first step.
    EXPECT_EQ(c->seenInLateUpdate.at(c->startFrame), 0.f);
    EXPECT_NEAR(c->seenInLateUpdate.at(c->startFrame + 1), 1.f / 18.f, 1e-4f);
}

TEST_F(TweenTest, IntegerTweensRoundAndKeepLargeCountsExact) {
    int n = 0;
    Tween t =
        Tweens::To([&] { return n; }, [&](int v) { n = v; }, 20000001, 1.f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(n, 10000000, 50);
    Frames(30);
    EXPECT_EQ(n, 20000001);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    auto* o = engine.CreateObject("O");
    o->SetLocalPosition({1, 2, 3});
    o->SetLocalScale({2, 2, 2});

    // Relative: the end is an offset from where the object stands when the tween starts.
    Tweens::LocalMove(*o, {0, 1, 0}, 0.5f).SetRelative();
    // From: the object jumps to the given value at once and plays back to where it was.
    Tweens::Scale(*o, 0.f, 0.5f).From();
    EXPECT_EQ(o->localScale(), Vec3::Zero());
    Frames(30);
    EXPECT_EQ(o->localPosition(), (Vec3{1, 3, 3}));
    EXPECT_EQ(o->localScale(), (Vec3{2, 2, 2}));

    // Relative From: from 20 below back up to the place.
    auto* room = engine.CreateObject("Room");
    room->SetPosition({0, 5, 0});
    Tweens::Move(*room, {0, -20, 0}, 1.f).From(true);
    EXPECT_EQ(room->position(), (Vec3{0, -15, 0}));
    // From a given value to the tween's end value.
    auto* window = engine.CreateObject("Window");
    Tweens::LocalMove(*window, {0, 0, 0}, 0.3f).From(Vec3{0, -9, 0});
    EXPECT_EQ(window->localPosition(), (Vec3{0, -9, 0}));
    Frames(60);
    EXPECT_EQ(room->position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(window->localPosition(), Vec3::Zero());
}

TEST_F(TweenTest, FromIsRejectedOnceTheTweenHasStarted) {
    Tween t = FloatTween(0.f, 1.f, 1.f);
    Frames(1);
    EXPECT_THROW(t.From(), InvalidOperationError);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCountTheirSteps) {
    int steps = 0, completions = 0;
    // Yoyo with an odd count ends at the end value: 7 loops of 0.15 s last 1.05 s.
    Tween yoyo = FloatTween(1.f, 0.f, 0.15f)
                     .SetLoops(7, LoopType::Yoyo)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completions; });
    EXPECT_NEAR(yoyo.Duration(), 1.05f, 1e-6f);
    Frames(9);  // 0.15 s: the first loop ends at 0
    EXPECT_EQ(value, 0.f);
    Frames(9);  // and the second comes back to 1
    EXPECT_EQ(value, 1.f);
    Frames(44);
    EXPECT_TRUE(yoyo.IsActive());
    Frames(1);  // 63 frames = 1.05 s
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(completions, 1);

    // Restart jumps back to the start for every loop.
    float r = 0;
    Tween restart = Tweens::To([&] { return r; }, [&](float v) { r = v; }, 1.f, 0.5f)
                        .SetLoops(3)
                        .SetEase(Ease::Linear);
    Frames(45);  // half-way through the second loop
    EXPECT_NEAR(r, 0.5f, 1e-3f);
    EXPECT_EQ(restart.CompletedLoops(), 1);
    Frames(45);
    EXPECT_EQ(r, 1.f);
    EXPECT_FALSE(restart.IsActive());

    // Endless loops never complete.
    float e = 0;
    Tween endless = Tweens::To([&] { return e; }, [&](float v) { e = v; }, 1.f, 0.1f)
                        .SetLoops(-1, LoopType::Yoyo);
    EXPECT_TRUE(std::isinf(endless.Duration()));
    Frames(600);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(endless.CompletedLoops(), 100);
}

TEST_F(TweenTest, KilledTweenNeitherCompletesNorCallsBack) {
    int calls = 0;
    Tween t = FloatTween(0.f, 1.f, 0.5f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    Frames(10);
    const int before = calls;
    const float where = value;
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Frames(60);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(value, where);  // stays where it stood

    // Kill with completion jumps to the end and completes once.
    int done = 0;
    Tween c = FloatTween(0.f, 1.f, 0.5f).OnComplete([&] { ++done; });
    Frames(3);
    c.Kill(true);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(done, 1);
    c.Kill(true);
    c.Complete();
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    float a = 0, b = 0;
    int bUpdates = 0, aCompletes = 0;
    Tween tb;
    // A kills itself on its third update and kills B, which comes after it in the same frame.
    int aUpdates = 0;
    Tween ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f);
    ta.OnUpdate([&] {
          if (++aUpdates == 3) {
              ta.Kill();
              tb.Kill();
          }
      }).OnComplete([&] { ++aCompletes; });
    tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f).OnUpdate([&] {
        ++bUpdates;
    });
    Frames(120);
    EXPECT_EQ(aUpdates, 3);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_EQ(bUpdates, 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());

    // Completing or killing a tween from its own completion callback runs that callback once.
    int completes = 0;
    Tween self;
    self = FloatTween(0.f, 1.f, 0.1f).OnComplete([&] {
        ++completes;
        self.Complete();
        self.Kill(true);
    });
    Frames(10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TargetDestroyedMidwayStopsTheTweenSilently) {
    auto* o = engine.CreateObject("O");
    int calls = 0;
    Tween t = Tweens::LocalMove(*o, {10, 0, 0}, 1.f).OnComplete([&] { ++calls; }).OnKill([&] {
        ++calls;
    });
    Frames(20);
    engine.Destroy(o);
    Frames(1);  // the destroy takes effect at the end of this frame
    EXPECT_FALSE(t.IsActive());
    Frames(60);
    EXPECT_EQ(calls, 0);

    // A tween bound to a component through its link stops with it too.
    auto* host = engine.CreateObject("Host");
    Component* comp = host->AddComponent<Component>();
    int updates = 0;
    Tween linked = FloatTween(0.f, 1.f, 1.f).SetLink(comp).OnUpdate([&] { ++updates; });
    Frames(5);
    engine.Destroy(comp);
    Frames(1);
    const int seen = updates;
    Frames(10);
    EXPECT_EQ(updates, seen);
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenTest, PunchSwingsAndEndsExactlyWhereItStarted) {
    auto* o = engine.CreateObject("O");
    o->SetLocalScale({0.7f, 1.3f, 0.9f});
    const Vec3 start = o->localScale();
    struct Case {
        Vec3 punch;
        float duration;
        int vibrato;
        float elasticity;
    };
    for (const Case& c : {Case{{1, 1, 1}, 0.2f, 0, 0.5f}, Case{{0.2f, -0.2f, 0.2f}, 0.6f, 10, 1.f},
                          Case{{1, 1, 1}, 0.3f, 0, 0.f}}) {
        float highest = -1e9f, lowest = 1e9f;
        Tweens::PunchScale(*o, c.punch, c.duration, c.vibrato, c.elasticity).OnUpdate([&] {
            highest = std::max(highest, o->localScale().x - start.x);
            lowest = std::min(lowest, o->localScale().x - start.x);
        });
        Frames(static_cast<int>(std::ceil(c.duration * 60)) + 2);
        EXPECT_EQ(o->localScale(), start);
        EXPECT_GT(highest, 0.5f * c.punch.x);  // it did swing out
        if (c.vibrato >= 10) {
            EXPECT_LT(lowest, -0.1f * c.punch.x);  // and back past the start
        }
    }
}

TEST_F(TweenTest, LocalRotateTakesTheShortestWayAndRotateByPlaysWholeTurns) {
    auto* o = engine.CreateObject("O");
    o->SetLocalEulerAngles({0, 10, 0});
    float widest = 0;
    Tweens::LocalRotate(*o, Vec3{0, 350, 0}, 0.5f).OnUpdate([&] {
        widest = std::max(widest, Quat::Angle(Quat::Euler(0, 10, 0), o->localRotation()));
    });
    Frames(31);
    EXPECT_NEAR(Quat::Angle(o->localRotation(), Quat::Euler(0, 350, 0)), 0.f, 0.05f);
    EXPECT_NEAR(widest, 20.f, 0.05f);  // 10 -> -10 through 0, not the long way round

    auto* spinner = engine.CreateObject("Spinner");
    float farthest = 0;
    Tweens::LocalRotateBy(*spinner, {0, 360, 0}, 1.f).SetEase(Ease::Linear).OnUpdate([&] {
        farthest = std::max(farthest, Quat::Angle(Quat::Identity(), spinner->localRotation()));
    });
    Frames(61);
    EXPECT_NEAR(farthest, 180.f, 1.f);  // a full turn passes the far side
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), spinner->localRotation()), 0.f, 0.05f);
}

TEST_F(TweenTest, ReusableTweenStaysAliveAndRestartsFromItsStartValues) {
    int completions = 0;
    Tween t = FloatTween(1.f, 3.f, 0.25f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(20);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(value, 3.f);
    value = 100.f;  // the start value is not read again
    t.Restart();
    EXPECT_EQ(value, 1.f);
    Frames(20);
    EXPECT_EQ(value, 3.f);
    EXPECT_EQ(completions, 2);
    t.Rewind();
    EXPECT_EQ(value, 1.f);
    Frames(20);
    EXPECT_EQ(value, 1.f);  // rewound tweens wait paused
    t.Play();
    Frames(20);
    EXPECT_EQ(value, 3.f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DesignerCurveEases) {
    // Up to 1 in the first half, back to 0 in the second: ends where it started.
    Curve bump({{0, 0}, {0.5f, 1}, {1, 0}});
    FloatTween(0.f, 2.f, 1.f).SetEase(bump);
    Frames(15);
    EXPECT_NEAR(value, 1.f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(value, 2.f, 1e-3f);
    Frames(31);
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndEndsOnlyItsTween) {
    engine.SetFailFast(false);
    CapturingSink log;
    auto* o = engine.CreateObject("Crate");
    Tween bad = Tweens::LocalMoveX(*o, 1.f, 1.f).OnUpdate([] { throw engine::Error("boom"); });
    Tween good = FloatTween(0.f, 1.f, 0.2f);
    Frames(20);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "tween on 'Crate': boom"), 1u);
    EXPECT_FALSE(good.IsActive());
}

TEST_F(TweenTest, HandlesOutliveTheirEngine) {
    Tween t;
    {
        Engine other;
        float v = 0;
        t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
        EXPECT_TRUE(t.IsActive());
    }
    // The outer engine is current again; the handle names a tween of a system that is gone.
    FloatTween(0.f, 1.f, 1.f);
    EXPECT_FALSE(t.IsActive());
    t.Kill();
    t.SetEase(Ease::InBack);
}

// Something a tween callback owns that uses another tween's handle when it goes, as a guard
// that stops an animation would.
struct StopsTweenWhenDestroyed {
    ~StopsTweenWhenDestroyed() {
        *sawActive = other.IsActive();
        other.Kill();
        other.SetEase(Ease::Linear);
    }
    Tween other;
    bool* sawActive;
};

TEST_F(TweenTest, HandlesUsedWhileTheirSystemIsDestroyedReadAsDead) {
    bool sawActive = true;
    {
        Engine other;
        float v = 0;
        Tween victim = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 5.f);
        auto guard = std::make_shared<StopsTweenWhenDestroyed>(victim, &sawActive);
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 5.f).OnComplete([guard] {});
    }  // the system and its callbacks go; the guard uses `victim` on the way
    EXPECT_FALSE(sawActive);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(ApplyEase(e, 0.f), 0.f);
        EXPECT_EQ(ApplyEase(e, 1.f), 1.f);
        EXPECT_NEAR(ApplyEase(e, 0.999f), 1.f, 0.05f);  // continuous at the end
        Ease back;
        ASSERT_TRUE(EaseFromName(EaseName(e), back));
        EXPECT_EQ(back, e);
    }
    struct Mid {
        Ease ease;
        float t, expected;
    };
    for (const Mid& m :
         {Mid{Ease::Linear, 0.3f, 0.3f}, Mid{Ease::InOutSine, 0.5f, 0.5f},
          Mid{Ease::InQuad, 0.5f, 0.25f}, Mid{Ease::OutCubic, 0.5f, 0.875f},
          Mid{Ease::InExpo, 0.5f, 1.f / 32.f}, Mid{Ease::OutBounce, 1.f / 2.75f, 1.f},
          Mid{Ease::InOutQuint, 0.25f, 16.f / 1024.f}}) {
        EXPECT_NEAR(ApplyEase(m.ease, m.t), m.expected, 1e-5f) << EaseName(m.ease);
    }
    EXPECT_LT(ApplyEase(Ease::InBack, 0.3f), 0.f);       // back curves overshoot
    EXPECT_GT(ApplyEase(Ease::OutElastic, 0.15f), 1.f);  // elastic curves ring
}

}  // namespace

/*
 * Checks how tween sequences lay out their steps, callbacks and pauses in time, and how they
 * behave when looped, nested, killed, restarted or misused. Each test builds its sequences first
 * and then advances the fixture's engine in fixed steps of 1/60 s, so a time in seconds times 60
 * is the frame on which something should happen. Tweens write into local variables or scene
 * objects, and the tests read those between batches of frames. The last test instead counts heap
 * allocations while many short sequences are created and finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "support/alloc_counter.h"

using namespace engine;

namespace {

// Every expected frame number rests on this step: 0.3 s is 18 frames, 0.5 s is 30.
constexpr float kDt = 1.f / 60.f;

class SequenceTest : public ::testing::Test {
  protected:
    SequenceTest() { engine.SetFailFast(true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // Frames until `t` is no longer active (at most `limit`); returns how many ran.
    int FramesUntilDone(const Tween& t, int limit = 1000) {
        int n = 0;
        while (t.IsActive() && n < limit) {
            engine.Frame(kDt);
            ++n;
        }
        return n;
    }
    // The getter and setter hold `v` by reference, so the variable must outlive the frames in
    // which the tween plays. The ease is linear so that a value part-way through can be worked out
    // from the time alone.
    Tween Float(float& v, float to, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, duration)
            .SetEase(Ease::Linear);
    }

    Engine engine;
};

// The door: a 0.3 s fade, then a sequence of two hazards hiding together.
TEST_F(SequenceTest, AppendAndJoinPlaceStepsAndGiveTheTotalDuration) {
    float alpha = 1.f;
    auto* h1 = engine.CreateObject("Hazard1");
    auto* h2 = engine.CreateObject("Hazard2");
    h2->SetLocalPosition({5, 0, 0});
    int done = 0;
    Sequence fade = Tweens::NewSequence().Append(Float(alpha, 0.f, 0.3f));
    Sequence hide = Tweens::NewSequence();
    // The first Join finds an empty sequence and so starts at 0. The second starts beside it,
    // which keeps `hide` 0.3 s long rather than 0.6 s.
    hide.Join(Tweens::LocalMove(*h1, {0, -1, 0}, 0.3f).SetRelative());
    hide.Join(Tweens::LocalMove(*h2, {0, -1, 0}, 0.3f).SetRelative());
    // The whole of `hide` becomes one step from 0.3 s to 0.6 s, and the callback belongs to the
    // outer sequence.
    fade.Append(hide).OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(fade.Duration(), 0.6f);

    Frames(17);
    EXPECT_EQ(h1->localPosition(), Vec3::Zero());  // the hazards have not moved yet
    Frames(1);
    EXPECT_EQ(alpha, 0.f);
    Frames(9);
    EXPECT_NEAR(h1->localPosition().y, -0.75f, 1e-4f);  // out-quad half-way
    EXPECT_EQ(h1->localPosition().y, h2->localPosition().y);
    Frames(8);
    EXPECT_EQ(done, 0);
    Frames(1);  // 36 frames = 0.6 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(h1->localPosition(), (Vec3{0, -1, 0}));
    EXPECT_EQ(h2->localPosition(), (Vec3{5, -1, 0}));
    EXPECT_FALSE(fade.IsActive());
    // The nested handle ends along with the sequence that holds it.
    EXPECT_FALSE(hide.IsActive());
}

TEST_F(SequenceTest, InsertIntervalsAndCallbacksRunAtTheirTimes) {
    std::vector<std::string> events;
    // Notes the frame as well as the name, so the one comparison at the end checks both order and
    // timing.
    auto at = [&](const char* what) {
        events.push_back(what + std::string("@") + std::to_string(Time::frameCount()));
    };
    float a = 0, b = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { at("start"); });
    s.Append(Float(a, 1.f, 0.5f).OnComplete([&] { at("a"); }));
    // The first tween ends at 0.5 s, so the pause runs to 0.75 s and the next callback lands
    // there.
    s.AppendInterval(0.25f);
    s.AppendCallback([&] { at("after-pause"); });
    s.Insert(0.1f,
             Float(b, 1.f, 0.1f).OnStart([&] { at("b-start"); }).OnComplete([&] { at("b"); }));
    // Inserted steps take an absolute time. Both end before 0.75 s, so they leave the duration and
    // the appended steps alone.
    s.InsertCallback(0.6f, [&] { at("inserted"); });
    s.PrependInterval(0.5f);  // everything moves half a second later
    s.OnComplete([&] { at("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    Frames(1);
    EXPECT_TRUE(events.empty());
    Frames(200);
    // With the 0.5 s shift, `b` starts at 0.6 s, frame 36, and the pause ends at 1.25 s, frame 75.
    // The last callback shares that frame with the completion and must come before it.
    const std::vector<std::string> expected{"start@30",    "b-start@36",     "b@42",   "a@60",
                                            "inserted@66", "after-pause@75", "done@75"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
}

// The spitter: charge at 0, top up and down by relative moves, fire, pause; looping forever.
TEST_F(SequenceTest, EndlessRestartLoopRunsItsCallbacksEveryLoopWithoutDrift) {
    auto* top = engine.CreateObject("Top");
    top->SetLocalPosition({0, 2, 0});
    int charges = 0, hits = 0;
    Sequence s = Tweens::NewSequence();
    s.InsertCallback(0.f, [&] { ++charges; });
    s.Append(Tweens::LocalMove(*top, {0, 1, 0}, 0.2f).SetRelative());
    // This move is relative to where the first one leaves the object: 2 up to 3, then back to 2.
    // The two offsets cancel, so a loop that took its start from the wrong place would show up as
    // drift.
    s.Append(Tweens::LocalMove(*top, {0, -1, 0}, 0.3f).SetRelative());
    s.InsertCallback(0.5f, [&] { ++hits; });
    // Fills the loop up to exactly one second, so 300 frames are five whole loops.
    s.AppendInterval(0.5f);
    s.SetLoops(-1);
    Frames(1);
    EXPECT_EQ(charges, 1);
    Frames(11);  // 0.2 s: at the top
    EXPECT_NEAR(top->localPosition().y, 3.f, 1e-4f);
    Frames(288);  // five loops of one second; the sixth begins in the same frame
    EXPECT_EQ(charges, 6);
    EXPECT_EQ(hits, 5);
    EXPECT_NEAR(top->localPosition().y, 2.f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(top->localPosition().y, 2.f, 1e-4f);  // down again, resting: no drift
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysBackwardsAndRunsTurnCallbacksOnce) {
    float v = 0;
    int mid = 0, end = 0;
    Sequence s = Tweens::NewSequence().Append(Float(v, 1.f, 0.5f));
    s.AppendCallback([&] { ++end; });
    s.InsertCallback(0.25f, [&] { ++mid; });
    s.SetLoops(3, LoopType::Yoyo);
    // One loop is 30 frames, so frame 45 is 0.25 s into the way back, which is also where the
    // middle callback sits.
    Frames(45);  // half-way back in the second loop
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(v, 0.f, 1e-5f);  // the third loop may have begun by a hair
    Frames(30);
    EXPECT_EQ(v, 1.f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(mid, 3);  // passed once in each loop
    EXPECT_EQ(end, 2);  // reached at the end of loops 1 and 3; the turn is not counted twice
}

// The wobble: an endless outer sequence of [pause, inner sequence of yoyo swings, pause].
TEST_F(SequenceTest, NestedLoopingSequencesKeepTheirTiming) {
    auto* o = engine.CreateObject("Wobbler");
    Sequence inner = Tweens::NewSequence();
    // One swing out and back takes 1 s and the inner sequence plays it twice, giving 2 s. The two
    // pauses bring an outer loop to 3 s.
    inner.Append(Tweens::LocalMove(*o, {0, 2, 0}, 0.5f)
                     .SetLoops(2, LoopType::Yoyo)
                     .SetEase(Ease::InOutSine));
    inner.SetLoops(2);
    Sequence outer =
        Tweens::NewSequence().Append(inner).AppendInterval(0.5f).PrependInterval(0.5f).SetLoops(-1);
    EXPECT_FLOAT_EQ(inner.Duration(), 2.f);
    // Asks for a single loop, because the outer sequence repeats without end.
    EXPECT_FLOAT_EQ(outer.Duration(false), 3.f);
    Frames(30);
    EXPECT_EQ(o->localPosition(), Vec3::Zero());
    Frames(30);  // 1 s: first swing out
    EXPECT_NEAR(o->localPosition().y, 2.f, 1e-4f);
    Frames(30);  // back
    EXPECT_NEAR(o->localPosition().y, 0.f, 1e-4f);
    Frames(30);  // out again in the inner sequence's second loop
    EXPECT_NEAR(o->localPosition().y, 2.f, 1e-4f);
    Frames(30 + 30 + 30);  // back, then the pauses of this loop and the next
    EXPECT_NEAR(o->localPosition().y, 0.f, 1e-4f);
    // Frame 240 is 4 s: 3 s for the first outer loop, 0.5 s of pause and 0.5 s of the first swing.
    Frames(30);
    EXPECT_NEAR(o->localPosition().y, 2.f, 1e-4f);
    EXPECT_EQ(outer.CompletedLoops(), 1);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsTheRest) {
    float v = 0;
    int later = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Float(v, 1.f, 0.2f));
    // The kill happens at 0.2 s. The next callback is due at that same moment, so it shows that
    // the rest is dropped within the frame, not just from the following one.
    s.AppendCallback([&] { s.Kill(); });
    s.AppendCallback([&] { ++later; });
    s.Append(Float(v, 5.f, 0.2f));
    s.OnComplete([&] { ++later; });
    Frames(60);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(v, 1.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, StepWhoseTargetIsDestroyedIsSkippedAndTheSequenceFinishes) {
    auto* doomed = engine.CreateObject("Doomed");
    auto* kept = engine.CreateObject("Kept");
    int done = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(*doomed, 1.f, 0.5f));
    s.Join(Tweens::LocalMoveX(*kept, 1.f, 0.5f));
    s.OnComplete([&] { ++done; });
    Frames(10);
    engine.Destroy(doomed);
    // The moves need 30 frames and 50 have run by now. The lost target neither blocks the
    // completion nor disturbs the step joined to it.
    Frames(40);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(kept->localPosition().x, 1.f);

    // A sequence bound to an object dies with it, callbacks and all.
    auto* owner = engine.CreateObject("Owner");
    int calls = 0;
    Sequence bound = Tweens::NewSequence()
                         .AppendInterval(0.5f)
                         .AppendCallback([&] { ++calls; })
                         .SetTarget(owner);
    // Stops at frame 10, well before the callback is due at frame 30.
    Frames(10);
    engine.Destroy(owner);
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(bound.IsActive());
}

TEST_F(SequenceTest, ReusableSequenceRestartsAndCompletesOncePerRun) {
    float v = 0;
    int done = 0;
    Sequence s = Tweens::NewSequence().Append(Float(v, 1.f, 0.2f)).Append(Float(v, 3.f, 0.2f));
    // Without auto-kill the handle stays active after the end, which is what allows the restart
    // below.
    s.SetAutoKill(false).OnComplete([&] { ++done; });
    Frames(30);
    EXPECT_EQ(v, 3.f);
    EXPECT_TRUE(s.IsActive());
    s.Restart();
    // Restart puts the start value back at once, before another frame runs.
    EXPECT_EQ(v, 0.f);
    Frames(12);
    EXPECT_EQ(v, 1.f);
    // Jumps from the middle to the end without a frame and counts as the second run's completion.
    s.Complete();
    EXPECT_EQ(v, 3.f);
    EXPECT_EQ(done, 2);
    s.Kill();
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, MisuseIsAnError) {
    float v = 0;
    Tween started = Float(v, 1.f, 1.f);
    Sequence running = Tweens::NewSequence().AppendInterval(1.f);
    // One frame is enough to start both, and from then on neither can be put into or added to a
    // sequence.
    Frames(1);
    Sequence s = Tweens::NewSequence();
    EXPECT_THROW(s.Append(started), InvalidOperationError);
    EXPECT_THROW(running.Append(Float(v, 1.f, 1.f)), InvalidOperationError);
    Tween once = Float(v, 1.f, 1.f);
    // From here `once` belongs to `s`, so it can neither join another sequence nor change its own
    // loops.
    s.Append(once);
    EXPECT_THROW(Tweens::NewSequence().Append(once), InvalidOperationError);
    EXPECT_THROW(once.SetLoops(3), InvalidOperationError);
    EXPECT_THROW(s.Append(s), InvalidOperationError);
    // An endless tween inside a sequence plays once.
    Tween endless = Float(v, 1.f, 0.25f).SetLoops(-1);
    Sequence t = Tweens::NewSequence().Append(endless);
    EXPECT_FLOAT_EQ(t.Duration(), 0.25f);
}

TEST_F(SequenceTest, SteadyPlayAllocatesNothing) {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 50; ++i) objects.push_back(engine.CreateObject("O"));
    float sink = 0;
    int completed = 0;
    auto play = [&] {
        for (SceneObject* o : objects) {
            Tweens::LocalMove(*o, {1, 0, 0}, 0.1f).SetRelative().OnComplete([&completed] {
                ++completed;
            });
            Tweens::NewSequence()
                .Append(Tweens::Scale(*o, 0.5f, 0.05f))
                .Join(Tweens::To([&sink] { return sink; }, [&sink](float x) { sink = x; }, 1.f,
                                 0.05f))
                .AppendCallback([&completed] { ++completed; })
                .Append(Tweens::PunchScale(*o, {0.2f, 0.2f, 0.2f}, 0.05f, 10, 1.f));
        }
    };
    // Ten frames outlast the longest animation here, 0.1 s, so every round finishes before the
    // next begins and its slots can be used again.
    for (int round = 0; round < 3; ++round) {  // warm up: the pool and its lists reach their size
        play();
        Frames(10);
    }
    const std::size_t slots = TweenSystem::Current().SlotCount();
    test_support::AllocationScope scope;
    for (int round = 0; round < 20; ++round) {
        play();
        Frames(10);
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(TweenSystem::Current().SlotCount(), slots);
    // Each of the 50 objects counts twice a round, once for the move and once for the sequence's
    // callback, over 3 + 20 rounds.
    EXPECT_EQ(completed, 23 * 100);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
}

}  // namespace

// TweenSystem: every live tween and sequence in one pool of slots, stepped once a frame.
// In order: value arithmetic; small helpers (the update's short path, serials, punch curves);
// construction and lookup; slots (allocation, release, kill marks, callbacks); creation of value
// tweens; the update (advance, forward and backward stepping, easing, applying values, rewinds).
// Sequences are in tween_sequences.cpp, queries, settings and control in tween_controls.cpp, the
// handle calls in tween.cpp.
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween_slot_flags.h"

namespace engine {
using namespace tween_detail;

// Order matters for rotations: the result is a * b, and Startup passes the start value as a and
// the relative change as b. Int values are held as doubles in d, so they need a case apart from
// the four-float default.
TweenValue tween_detail::Add(TweenValueType type, const TweenValue& a, const TweenValue& b) {
    TweenValue r;
    switch (type) {
        case TweenValueType::Int:
            r.d[0] = a.d[0] + b.d[0];
            break;
        case TweenValueType::Quat: {
            Quat q = TweenTraits<Quat>::Unpack(a) * TweenTraits<Quat>::Unpack(b);
            r = TweenTraits<Quat>::Pack(q);
            break;
        }
        default:
            for (int k = 0; k < 4; ++k) r.f[k] = a.f[k] + b.f[k];
            break;
    }
    return r;
}

namespace {

// Tweens with exactly these flags (among those of the mask) take the update loop's short path.
constexpr uint32_t kFastMask = kPlaying | kStarted | kComplete | kKilled | kNested | kSequence |
                               kSnapping | kFresh | kDelayed | kLinked | kHookBits;
// Comparing the masked flags with this value demands that every other bit of the mask is clear. A
// tween that has not started, or has a hook, link or delay, therefore goes through StepRoot. Bits
// outside the mask, such as kAutoKill or kRelative, do not matter in the middle of a loop.
constexpr uint32_t kFastWant = kPlaying | kStarted;

uint32_t g_serial = 0;
// Serial 0 marks a free slot, so the counter steps over it when it wraps round.
uint32_t NextSerial() {
    if (++g_serial == 0) ++g_serial;
    return g_serial;
}

// A punch: swings out along `punch`, back past the start by `elasticity` of the swing, and out
// again with falling strength; `vibrato` swings per second, at least one out and one back. At
// the end (f = 1) the offset is exactly zero.
float PunchAmount(float vibrato, float elasticity, float duration, float f) {
    // With vibrato 10 a punch of 0.5 seconds gets 5 swings; one of 0.1 seconds would get 1 and is
    // raised to 2.
    int n = std::max(2, static_cast<int>(std::max(0.f, vibrato) * duration));
    float u = f * static_cast<float>(n);
    // Written as a negated comparison so that a NaN also returns 0 here, before the cast to int
    // below.
    if (!(u < static_cast<float>(n))) return 0.f;
    if (!(u > 0.f)) return 0.f;
    int k = static_cast<int>(u);
    float local = u - static_cast<float>(k);
    float e = std::clamp(elasticity, 0.f, 1.f);
    // Where swing j ends, as a fraction of the punch. The last swing ends at 0, as does the
    // position before the first. With n = 4 and elasticity 0.5 the peaks are 1, -0.333, 0.333 and
    // 0.
    auto peak = [&](int j) -> float {
        if (j < 0 || j >= n - 1) return 0.f;
        float strength = 1.f - static_cast<float>(j) / static_cast<float>(n - 1);
        return (j & 1) ? -e * strength : strength;
    };
    float a = peak(k - 1), b = peak(k);
    // Half a cosine wave runs from 0 to 1 with no slope at either end, so neighbouring swings join
    // without a jerk.
    float s = (1.f - Mathf::Cos(std::numbers::pi_v<float> * local)) * 0.5f;
    return a + (b - a) * s;
}

}  // namespace

TweenSystem::TweenSystem() : engine_(Engine::Current()) {
    active_.reserve(256);
    freeValues_.reserve(256);
    freeSequences_.reserve(64);
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() {
    return Engine::Current().GetSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TweenSystem>() : nullptr;
}

// ---- slots ------------------------------------------------------------------------------------

TweenSystem::Slot* TweenSystem::Live(TweenId id) {
    // The range check comes first because S would index a chunk that does not exist. The serial
    // then rejects ids whose slot was freed or given to another tween, and a killed tween counts
    // as gone even while its slot still awaits release.
    if (!id || id.index >= slotCount_) return nullptr;
    Slot& s = S(id.index);
    return s.serial == id.serial && !(s.flags & kKilled) ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Live(TweenId id) const {
    if (!id || id.index >= slotCount_) return nullptr;
    const Slot& s = S(id.index);
    return s.serial == id.serial && !(s.flags & kKilled) ? &s : nullptr;
}

// Returns null for a dead tween, so callers must still check the result, but throws for a nested
// one, whose position is set by its sequence through GotoChild.
TweenSystem::Slot* TweenSystem::LiveRoot(TweenId id, const char* what) {
    Slot* s = Live(id);
    if (s && (s->flags & kNested))
        throw InvalidOperationError(
            std::string("a tween inside a sequence is played by its sequence: ") + what +
            " is not available on it");
    return s;
}

uint32_t TweenSystem::Allocate(bool sequence) {
    // Sequences take back slots whose step lists already have room, so that steady play reuses
    // those lists instead of growing new ones.
    std::vector<uint32_t>& first = sequence ? freeSequences_ : freeValues_;
    // The other list is the fallback, so a new chunk is made only when both lists are empty.
    std::vector<uint32_t>& second = sequence ? freeValues_ : freeSequences_;
    uint32_t i;
    if (!first.empty()) {
        i = first.back();
        first.pop_back();
    } else if (!second.empty()) {
        i = second.back();
        second.pop_back();
    } else {
        // True at 0, 1024, 2048 and so on, when the last chunk is full. The three arrays grow
        // together so that one index serves S, X and Setter. Earlier chunks stay where they are,
        // which keeps Slot and Extra references valid while a callback creates tweens.
        if ((slotCount_ & (kChunk - 1)) == 0) {
            slots_.push_back(std::make_unique<Slot[]>(kChunk));
            setters_.push_back(std::make_unique<SetterCell[]>(kChunk));
            extras_.push_back(std::make_unique<Extra[]>(kChunk));
        }
        i = slotCount_++;
    }
    Slot& s = S(i);
    Extra& x = X(i);
    s.serial = NextSerial();
    // Bumped rather than reset, so a step that remembered the epoch of the slot's previous tween
    // sees a difference. Steps, curve keys, hooks, getter and setter are not touched here because
    // Release has already emptied them.
    ++x.epoch;
    s.flags = kPlaying | kAutoKill | kFresh;
    x.createdFrame = static_cast<uint32_t>(engine_.time().frameCount);
    s.duration = s.cyclePos = 0.f;
    x.delay = x.delayLeft = x.param = x.lastInsert = 0.f;
    x.loops = 1;
    s.loop = 0;
    s.type = TweenValueType::Float;
    s.ease = static_cast<uint8_t>(kDefaultEase);
    s.loopType = LoopType::Restart;
    s.target = x.link = Handle{};
    s.start = s.end = TweenValue{};
    return i;
}

// Frees the slot and, for a sequence, its nested tweens, recursively. A second call finds serial 0
// and returns, so a slot cannot enter the free lists twice. Slots whose step list has kept some
// room go to the sequence list, the others to the value list.
void TweenSystem::Release(uint32_t i) {
    Slot& s = S(i);
    if (s.serial == 0) return;
    Extra& x = X(i);
    for (Entry& e : x.entries) {
        // A nested tween may have been released already and its slot reused; the serial check
        // keeps the new owner from being released in its place.
        if (e.tween && e.tween.index < slotCount_ && S(e.tween.index).serial == e.tween.serial)
            Release(e.tween.index);
    }
    x.entries.clear();  // keeps its capacity for the next sequence in this slot
    x.curve.clear();
    x.getter.Reset();
    for (TweenCallback& h : x.hooks) h.Reset();
    Setter(i).Reset();
    s.serial = 0;
    s.flags = 0;
    (x.entries.capacity() > 0 ? freeSequences_ : freeValues_).push_back(i);
}

// Ends a tween but leaves its slot occupied until Release, so code further up the call stack can
// still read it. The flag is set before anything else, so a Kill callback that kills the same
// tween again returns at once.
void TweenSystem::MarkKilled(uint32_t i, bool callOnKill) {
    Slot& s = S(i);
    if (s.flags & kKilled) return;
    s.flags |= kKilled;
    s.flags &= ~kPlaying;
    // Makes a Forward, Backward or Sweep in progress on this slot stop at its next interruption
    // check.
    ++X(i).epoch;
    if (s.flags & kSequence) {
        // Nested tweens die with their sequence and without their own Kill callbacks. Callback
        // steps carry no tween id, so Live skips them.
        for (Entry& e : X(i).entries)
            if (Live(e.tween)) MarkKilled(e.tween.index, false);
    }
    if (callOnKill && (s.flags & HookBit(tween_detail::Hook::Kill)))
        Call(i, tween_detail::Hook::Kill);
}

// A tween with no target is not treated as gone; it is the destroyed object behind a set handle
// that ends it. The link is looked up only when kLinked is set.
bool TweenSystem::TargetGone(uint32_t i) const {
    const Slot& s = S(i);
    if (s.target && !HandleTable::Resolve(s.target)) return true;
    return (s.flags & kLinked) && !HandleTable::Resolve(X(i).link);
}

void TweenSystem::Call(uint32_t i, tween_detail::Hook hook) {
    // This reference stays good while the callback runs, even if it creates tweens, because the
    // extras are held in chunks that do not move.
    TweenCallback& stored = X(i).hooks[static_cast<int>(hook)];
    if (!stored) return;
    // Held outside the slot while it runs, so that the callback may replace itself.
    struct Hold {
        TweenCallback fn;
        TweenCallback& home;
        ~Hold() {
            // Puts the callback back unless it stored a replacement in the meantime. Being a
            // destructor, it also does so when the callback throws.
            if (!home) home = std::move(fn);
        }
    } hold{std::move(stored), stored};
    DepthScope scope(depth_);
    hold.fn();
}

// ---- creation ---------------------------------------------------------------------------------

TweenId TweenSystem::CreateValue(TweenValueType type, TweenGetter getter, TweenSetter setter,
                                 const TweenValue& end, float duration, float param) {
    // The getter is stored, not called: the start value is read in Startup, after any delay. A
    // tween created from a callback lands behind the part of active_ that a running Advance
    // visits, so it waits for a later pass.
    uint32_t i = Allocate(false);
    Slot& s = S(i);
    s.type = type;
    s.duration = SanitizeSeconds(duration);
    s.end = end;
    X(i).param = param;
    Setter(i) = std::move(setter);
    X(i).getter = std::move(getter);
    TweenId id{i, s.serial};
    active_.push_back(id);
    return id;
}


// ---- the update -------------------------------------------------------------------------------

void TweenSystem::AfterRoutines() {
    Advance(engine_.time().deltaTime);
}

void TweenSystem::Advance(float dt) {
    // Negative and NaN steps become 0. The loop still runs then: killed tweens are released, and a
    // tween of zero length can still complete.
    if (!(dt > 0.f)) dt = 0.f;
    const uint32_t frame = static_cast<uint32_t>(engine_.time().frameCount);
    DepthScope scope(depth_);
    // Callbacks may append to active_ during the loop. The count is fixed here, and the list is
    // read by index with ids copied out, because appending can move its storage.
    const std::size_t n = active_.size();
    // Keeps the list whole even when an error escapes in fail-fast mode: entries not yet visited
    // and tweens made during the loop move down behind the survivors.
    struct Compact {
        // r is the next entry to read and w the next place to write, with w never above r. With
        // five entries, if entry 1 is dropped and entry 3 throws, w is 2 and r is 3: entries 3 and
        // 4 move to places 2 and 3, and the list ends with four.
        std::vector<TweenId>& list;
        std::size_t n, r = 0, w = 0;
        ~Compact() {
            for (; r < n; ++r) list[w++] = list[r];
            for (std::size_t k = n; k < list.size(); ++k) list[w++] = list[k];
            list.resize(w);
        }
    } c{active_, n};
    const bool failFast = engine_.failFast();
    for (; c.r < n; ++c.r) {
        const TweenId id = active_[c.r];
        Slot& s = S(id.index);
        // The slot was freed or reused since this entry was listed, so the entry is dropped.
        if (s.serial != id.serial) continue;
        try {
            // The short path: a playing value tween in the middle of a loop, nothing else to do.
            if ((s.flags & kFastMask) == kFastWant &&
                (!s.target || HandleTable::Resolve(s.target))) {
                const float pos = s.cyclePos + dt;
                // When the step would reach the end of the loop, nothing has been stored yet, so
                // StepRoot below can apply the full dt and handle the loop end. Passing this test
                // also means the duration is above zero, which the division below needs.
                if (pos < s.duration - kEps) {
                    s.cyclePos = pos;
                    if (s.type == TweenValueType::Float) {
                        float t = pos / s.duration;
                        if (s.loopType == LoopType::Yoyo && (s.loop & 1)) t = 1.f - t;
                        const float e = s.ease == static_cast<uint8_t>(Ease::OutQuad)
                                            ? t * (2.f - t)
                                            : Eased(id.index, t);
                        TweenValue v;
                        v.f[0] = s.start.f[0] * (1.f - e) + s.end.f[0] * e;
                        Setter(id.index)(v);
                    } else {
                        ApplyValue(id.index);
                    }
                    active_[c.w++] = id;
                    continue;
                }
            }
            // A tween placed in a sequence leaves the top-level list here, before the kill check,
            // because its sequence now both moves it and releases its slot.
            if (s.flags & kNested) continue;
            if (s.flags & kKilled) {
                Release(id.index);
                continue;
            }
            // A tween made in frame 100 stays fresh for the whole of that frame, even if Advance
            // runs again, and takes its first step in frame 101.
            if ((s.flags & kFresh) && X(id.index).createdFrame != frame) s.flags &= ~kFresh;
            if ((s.flags & kPlaying) && !(s.flags & kFresh)) StepRoot(id.index, dt);
        } catch (const std::exception& e) {
            if (failFast) throw;
            ReportFailure(id.index, e.what());
        } catch (...) {
            if (failFast) throw;
            ReportFailure(id.index, "unknown error");
        }
        // Catches tweens that completed, were killed by their own callback or failed in this pass,
        // so their slots are freed in the same frame.
        if (s.flags & kKilled) {
            Release(id.index);
            continue;
        }
        active_[c.w++] = id;
    }
}

void TweenSystem::StepRoot(uint32_t i, float dt) {
    Slot& s = S(i);
    if (TargetGone(i)) {
        MarkKilled(i, false);
        return;
    }
    if (s.flags & kDelayed) {
        Extra& x = X(i);
        x.delayLeft -= dt;
        if (x.delayLeft > 0.f) return;
        // Time beyond the delay is not lost: with 0.1 seconds left and a step of 0.25, the tween
        // starts and moves 0.15.
        dt = -x.delayLeft;
        x.delayLeft = 0.f;
        s.flags &= ~kDelayed;
    }
    Forward(i, dt, true);
    if (s.flags & kKilled) return;
    if (s.flags & kComplete) {
        // The Kill callback thus runs after Complete. Without auto-kill the tween stays alive but
        // stops playing, so that it can still be controlled through its id.
        if (s.flags & kAutoKill)
            MarkKilled(i, true);
        else
            s.flags &= ~kPlaying;
    }
}

// A tween whose callback or setter failed is logged and ended, so that it cannot fail again in
// every frame; the rest of the frame goes on.
void TweenSystem::ReportFailure(uint32_t i, const char* message) {
    const Slot& s = S(i);
    std::string where;
    if (Object* o = HandleTable::Resolve(s.target)) {
        if (auto* obj = dynamic_cast<SceneObject*>(o))
            where = " on '" + obj->name() + "'";
        else if (auto* comp = dynamic_cast<Component*>(o))
            where = " on '" + comp->sceneObject().name() + "' (" + comp->TypeName() + ")";
    }
    Log::Error("tween{0}: {1}", where, message);
    // No Kill callback runs for a failed tween, so this cannot throw from user code inside the
    // handler of the first error.
    MarkKilled(i, false);
}

void TweenSystem::Startup(uint32_t i, bool fire) {
    Slot& s = S(i);
    s.flags |= kStarted;
    if (!(s.flags & kSequence) && !(s.flags & kStartSet)) {
        // Skipped for sequences, which have no value of their own, and for tweens whose start is
        // already set.
        X(i).getter(s.start);
        // Turns a relative end into an absolute one: start 3 with end 2 becomes end 5. Punch and
        // RotateBy are left out because ApplyValue already treats their end as an offset.
        // RewindSlot keeps kStarted, so rewinding does not add the offset again.
        if ((s.flags & kRelative) && s.type != TweenValueType::Punch &&
            s.type != TweenValueType::RotateBy)
            s.end = Add(s.type, s.start, s.end);
    }
    if (fire && (s.flags & HookBit(tween_detail::Hook::Start))) Call(i, tween_detail::Hook::Start);
}

// Moves a tween `dt` seconds forward through its loops: applies values or sweeps a sequence's
// steps, and runs the update, loop and completion callbacks when `fire`.
void TweenSystem::Forward(uint32_t i, float dt, bool fire) {
    Slot& s = S(i);
    // A reference to the live counter, compared with the copy taken next. Callbacks and setters
    // may kill or restart this tween, so the state is checked again after such calls before it is
    // changed further.
    const uint32_t& epochNow = X(i).epoch;
    const uint32_t epoch = epochNow;
    auto interrupted = [&] { return epochNow != epoch || (s.flags & kKilled); };
    if (!(s.flags & kStarted)) {
        Startup(i, fire);
        if (interrupted()) return;
    }
    float remaining = dt;
    // Each pass either uses up the remaining time or finishes one loop. A step of 0.5 on a
    // 0.2-second loop crosses two loop ends and stops 0.1 into the third.
    for (;;) {
        const float room = s.duration - s.cyclePos;
        if (remaining < room - kEps) {
            const float from = s.cyclePos;
            s.cyclePos += remaining;
            ApplyCycle(i, from, fire);
            break;
        }
        remaining = std::max(0.f, remaining - room);
        const float from = s.cyclePos;
        // The loop's exact end is applied even if the step goes far past it, so the final value
        // does not depend on frame times and a sequence reaches its last steps.
        s.cyclePos = s.duration;
        ApplyCycle(i, from, fire);
        if (interrupted()) return;
        const int32_t loops = X(i).loops;
        // s.loop counts from 0, so with 3 loops the last one has index 2. Time left over after the
        // last loop is dropped. kComplete is set before the callbacks so that they already see the
        // tween as complete.
        if (loops >= 0 && s.loop + 1 >= loops) {
            s.flags |= kComplete;
            if (fire) {
                for (auto hook : {tween_detail::Hook::Update, tween_detail::Hook::StepComplete,
                                  tween_detail::Hook::Complete}) {
                    if (s.flags & HookBit(hook)) Call(i, hook);
                    if (interrupted()) return;
                }
            }
            return;
        }
        if (fire && (s.flags & HookBit(tween_detail::Hook::StepComplete))) {
            Call(i, tween_detail::Hook::StepComplete);
            if (interrupted()) return;
        }
        ++s.loop;
        s.cyclePos = 0.f;
        // Lets the next Sweep treat its stretch as the first of a new loop.
        s.flags &= ~kEntered;
        // A restarting sequence needs its nested tweens back at their start before it plays them
        // again. A yoyo loop goes back from where they stand, so they are left alone.
        if ((s.flags & kSequence) && s.loopType == LoopType::Restart) {
            RewindChildren(i);
            if (interrupted()) return;
        }
        // An endless loop of no length plays once per step.
        if (s.duration <= kEps && loops < 0) break;
    }
    if (fire && (s.flags & HookBit(tween_detail::Hook::Update)))
        Call(i, tween_detail::Hook::Update);
}

// Moves a tween `dt` seconds back (a sequence playing a nested tween backwards).
void TweenSystem::Backward(uint32_t i, float dt, bool fire) {
    Slot& s = S(i);
    const uint32_t& epochNow = X(i).epoch;
    const uint32_t epoch = epochNow;
    auto interrupted = [&] { return epochNow != epoch || (s.flags & kKilled); };
    // Clearing this lets the tween complete again when its sequence moves forward once more.
    s.flags &= ~kComplete;
    float remaining = dt;
    for (;;) {
        if (remaining < s.cyclePos - kEps) {
            const float from = s.cyclePos;
            s.cyclePos -= remaining;
            ApplyCycle(i, from, fire);
            return;
        }
        remaining = std::max(0.f, remaining - s.cyclePos);
        const float from = s.cyclePos;
        s.cyclePos = 0.f;
        ApplyCycle(i, from, fire);
        // In the first loop there is nothing further back: the tween rests at its start and
        // leftover time is dropped.
        if (interrupted() || s.loop == 0) return;
        // Going back 0.5 from 0.25 into loop 1 of a one-second tween uses 0.25 here, then
        // continues from the end of loop 0 down to 0.75.
        --s.loop;
        if ((s.flags & kSequence) && s.loopType == LoopType::Restart) {
            // The loop before ended with every step at its end: put them there again.
            s.flags &= ~kEntered;
            s.cyclePos = 0.f;
            // Callbacks stay silent because this only restores positions; the backward sweep that
            // follows runs those it passes.
            Sweep(i, 0.f, s.duration, false);
            if (interrupted()) return;
        }
        s.cyclePos = s.duration;
        // The loop is entered from its end, so the next Sweep must not take its stretch for a
        // first one that includes the starting point.
        s.flags |= kEntered;
    }
}

// A value tween depends on its current position alone; a sequence also needs the previous one to
// know which steps were passed.
void TweenSystem::ApplyCycle(uint32_t i, float from, bool fire) {
    if (S(i).flags & kSequence)
        Sweep(i, from, S(i).cyclePos, fire);
    else
        ApplyValue(i);
}

float TweenSystem::Eased(uint32_t i, float t) {
    const uint8_t ease = S(i).ease;
    if (ease == static_cast<uint8_t>(Ease::OutQuad)) return t * (2.f - t);
    if (ease == static_cast<uint8_t>(Ease::Linear)) return t;
    // Must come before the cast below, since kEaseCurve marks a custom curve rather than a
    // built-in ease.
    if (ease == kEaseCurve) {
        const auto& keys = X(i).curve;
        return Curve::Evaluate(keys.data(), keys.size(), t);
    }
    return ApplyEase(static_cast<Ease>(ease), t);
}

void TweenSystem::ApplyValue(uint32_t i) {
    Slot& s = S(i);
    // A tween without length counts as being at its end, which also avoids dividing by zero.
    float t = s.duration > 0.f ? s.cyclePos / s.duration : 1.f;
    t = std::clamp(t, 0.f, 1.f);
    if (s.loopType == LoopType::Yoyo && (s.loop & 1)) t = 1.f - t;
    const float e = Eased(i, t);
    // Weighting both ends gives exactly the start at e = 0 and the end at e = 1, and still works
    // when an ease overshoots that range.
    const float u = 1.f - e;
    TweenValue v;
    switch (s.type) {
        case TweenValueType::Float:
            v.f[0] = s.start.f[0] * u + s.end.f[0] * e;
            break;
        case TweenValueType::Int:
            v.d[0] = s.start.d[0] * u + s.end.d[0] * e;
            break;
        case TweenValueType::Vec2:
        case TweenValueType::Vec3:
        case TweenValueType::Color:
            for (int k = 0; k < 4; ++k) v.f[k] = s.start.f[k] * u + s.end.f[k] * e;
            break;
        case TweenValueType::Quat: {
            const Quat a = TweenTraits<Quat>::Unpack(s.start), b = TweenTraits<Quat>::Unpack(s.end);
            // The ends are written as stored, so packing and interpolation add no rounding error
            // there.
            v = e == 0.f   ? s.start
                : e == 1.f ? s.end
                           : TweenTraits<Quat>::Pack(Quat::SlerpUnclamped(a, b, e));
            break;
        }
        case TweenValueType::RotateBy: {
            const Quat a = TweenTraits<Quat>::Unpack(s.start);
            // The angles are scaled before the rotation is built, so turns beyond a full circle
            // are really travelled: two full turns at e = 0.25 give half a turn. A slerp between
            // the end rotations would lose them.
            const Vec3 by{s.end.f[0] * e, s.end.f[1] * e, s.end.f[2] * e};
            v = e == 0.f ? s.start : TweenTraits<Quat>::Pack((a * Quat::Euler(by)).Normalized());
            break;
        }
        case TweenValueType::Punch: {
            // The eased time drives the swing; the fourth component of end holds the elasticity
            // and param the vibrato.
            const float m = PunchAmount(X(i).param, s.end.f[3], s.duration, e);
            for (int k = 0; k < 3; ++k) v.f[k] = s.start.f[k] + s.end.f[k] * m;
            break;
        }
    }
    if (s.flags & kSnapping) {
        if (s.type == TweenValueType::Int) {
            // Rotations are left out of snapping below, since rounding a quaternion's components
            // would destroy the rotation.
            v.d[0] = std::round(v.d[0]);
        } else if (s.type != TweenValueType::Quat && s.type != TweenValueType::RotateBy) {
            for (float& f : v.f) f = std::round(f);
        }
    }
    Setter(i)(v);
}

// Runs no callbacks and leaves the playing state and delay as they are. A value is written only if
// the tween has started, because before that its start value may not have been read.
void TweenSystem::RewindSlot(uint32_t i) {
    Slot& s = S(i);
    if (s.flags & kSequence) RewindChildren(i);
    s.loop = 0;
    s.cyclePos = 0.f;
    s.flags &= ~(kComplete | kEntered);
    if (!(s.flags & kSequence) && (s.flags & kStarted)) ApplyValue(i);
}

}  // namespace engine

// TweenSystem's queries, settings and control (kill, complete, play, pause, restart, rewind):
// the operations behind the Tween and Sequence handles.
#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/tween/tween_slot_flags.h"
#include "engine/tween/tween_system.h"

namespace engine {
using namespace tween_detail;

// ---- queries ----------------------------------------------------------------------------------

std::size_t TweenSystem::ActiveCount() const {
    // Nested tweens are left out, so a sequence counts once however many tweens it holds. Ids in
    // active_ that are no longer live are skipped too.
    std::size_t n = 0;
    for (TweenId id : active_) {
        const Slot* s = Live(id);
        if (s && !(s->flags & kNested)) ++n;
    }
    return n;
}

// A tween whose target is gone reads as killed at once, even before the next step drops it.
bool TweenSystem::IsActive(TweenId id) const {
    const Slot* s = Live(id);
    return s && !TargetGone(id.index);
}

bool TweenSystem::IsPlaying(TweenId id) const {
    const Slot* s = Live(id);
    // Start delay is not looked at, so a tween still waiting out its delay reads as playing.
    return s && !TargetGone(id.index) && (s->flags & kPlaying) && !(s->flags & kComplete);
}

bool TweenSystem::IsComplete(TweenId id) const {
    const Slot* s = Live(id);
    return s && !TargetGone(id.index) && (s->flags & kComplete);
}

float TweenSystem::Duration(TweenId id, bool includeLoops) const {
    const Slot* s = Live(id);
    if (!s) return 0.f;
    if (!includeLoops) return s->duration;
    const int32_t loops = X(id.index).loops;
    // An endless tween of zero length reports 0 rather than infinity.
    if (loops < 0) return s->duration > 0.f ? kInf : 0.f;
    return s->duration * static_cast<float>(loops);
}

float TweenSystem::Elapsed(TweenId id, bool includeLoops) const {
    const Slot* s = Live(id);
    if (!s) return 0.f;
    // Finished loops plus the place in the current one: loop 2 of a 0.5 s tween at cyclePos 0.2
    // gives 1.2.
    return includeLoops ? static_cast<float>(s->loop) * s->duration + s->cyclePos : s->cyclePos;
}

int TweenSystem::CompletedLoops(TweenId id) const {
    const Slot* s = Live(id);
    if (!s) return 0;
    // `loop` is the index of the current loop and stays on the last one at the end, so a finished
    // three-loop tween has loop 2 and returns 3.
    return s->loop + ((s->flags & kComplete) ? 1 : 0);
}

// ---- settings ---------------------------------------------------------------------------------

void TweenSystem::SetEase(TweenId id, Ease ease) {
    if (Slot* s = Live(id)) s->ease = static_cast<uint8_t>(ease);
}

void TweenSystem::SetEase(TweenId id, const Vec2* keys, std::size_t count) {
    Slot* s = Live(id);
    if (!s) return;
    // This marker selects the stored keys over the built-in eases. The keys are copied, so the
    // caller's array may go away after the call; a later SetEase with an Ease overwrites the
    // marker.
    s->ease = kEaseCurve;
    X(id.index).curve.assign(keys, keys + count);
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
    Slot* s = LiveRoot(id, "a delay");
    if (!s) return;
    Extra& x = X(id.index);
    x.delay = SanitizeSeconds(seconds);
    // Once the tween has started the new delay is only stored, and takes effect when Reset next
    // reloads it through Restart or Rewind.
    if (!(s->flags & kStarted)) {
        x.delayLeft = x.delay;
        s->flags = x.delay > 0.f ? (s->flags | kDelayed) : (s->flags & ~kDelayed);
    }
}

void TweenSystem::SetLoops(TweenId id, int loops, LoopType type) {
    Slot* s = LiveRoot(id, "changing the loops");
    if (!s) return;
    // Any negative count means endless and is kept as -1; 0 is raised to one loop.
    X(id.index).loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
}

void TweenSystem::SetAutoKill(TweenId id, bool autoKill) {
    if (Slot* s = Live(id)) s->flags = autoKill ? (s->flags | kAutoKill) : (s->flags & ~kAutoKill);
}

void TweenSystem::SetTarget(TweenId id, const Object* target) {
    if (Slot* s = Live(id)) s->target = target ? target->handle() : Handle{};
}

void TweenSystem::SetLink(TweenId id, const Object* owner) {
    Slot* s = Live(id);
    if (!s) return;
    X(id.index).link = owner ? owner->handle() : Handle{};
    s->flags = owner ? (s->flags | kLinked) : (s->flags & ~kLinked);
}

void TweenSystem::SetCallback(TweenId id, tween_detail::Hook hook, TweenCallback fn) {
    Slot* s = Live(id);
    if (!s) return;
    const uint32_t bit = HookBit(hook);
    // The flag bit mirrors whether a callback is stored, and an empty function clears it. It must
    // be set before the move below, which may leave fn empty.
    s->flags = fn ? (s->flags | bit) : (s->flags & ~bit);
    X(id.index).hooks[static_cast<int>(hook)] = std::move(fn);
}

void TweenSystem::SetRelative(TweenId id, bool relative) {
    if (Slot* s = Live(id)) s->flags = relative ? (s->flags | kRelative) : (s->flags & ~kRelative);
}

void TweenSystem::SetSnapping(TweenId id, bool snapping) {
    if (Slot* s = Live(id)) s->flags = snapping ? (s->flags | kSnapping) : (s->flags & ~kSnapping);
}

// Swaps the ends of the tween: with a current value of 2 and an end of 5 it plays 5 to 2, or 7 to
// 2 when relative. The misuse checks come before the target check, so they throw even if the
// target is gone.
void TweenSystem::From(TweenId id, bool relative) {
    Slot* s = Live(id);
    if (!s) return;
    if (s->flags & kSequence) throw InvalidOperationError("a sequence cannot play From");
    if (s->type == TweenValueType::Punch || s->type == TweenValueType::RotateBy)
        throw InvalidOperationError("punches and added rotations cannot play From");
    if (s->flags & kStarted)
        throw InvalidOperationError("From must be set before the tween starts");
    if (TargetGone(id.index)) return;
    // While depth_ is above zero, Kill marks a slot but does not release it, so `s` stays usable
    // if the getter or the write below ends up killing this tween.
    DepthScope scope(depth_);
    TweenValue current;
    X(id.index).getter(current);
    const bool rel = relative || (s->flags & kRelative);
    s->start = rel ? Add(s->type, current, s->end) : s->end;
    s->end = current;
    // Both ends are absolute now. Leaving kRelative set would let the end be taken as an offset
    // once more.
    s->flags = (s->flags | kStartSet) & ~kRelative;
    ApplyValue(id.index);
}

void TweenSystem::FromValue(TweenId id, TweenValueType type, const TweenValue& value) {
    Slot* s = Live(id);
    if (!s) return;
    if (s->flags & kSequence) throw InvalidOperationError("a sequence cannot play From");
    if (s->flags & kStarted)
        throw InvalidOperationError("From must be set before the tween starts");
    TweenValue v = value;
    // Plain numbers convert between whole and fractional values.
    if (s->type == TweenValueType::Float && type == TweenValueType::Int) {
        // Whole numbers live in d[0] and floats in f[0] of the same union, so the number has to be
        // moved across, not just relabelled.
        v = TweenValue{};
        v.f[0] = static_cast<float>(value.d[0]);
    } else if (s->type == TweenValueType::Int && type == TweenValueType::Float) {
        v = TweenValue{};
        v.d[0] = value.f[0];
    } else if (s->type != type || type == TweenValueType::Punch ||
               type == TweenValueType::RotateBy) {
        throw InvalidOperationError("the From value is not of the tween's own type");
    }
    if (TargetGone(id.index)) return;
    DepthScope scope(depth_);
    // A relative end is measured from the target's current value, not from the given one: current
    // 2, offset 3 and From(10) play from 10 to 5.
    if (s->flags & kRelative) {
        TweenValue current;
        X(id.index).getter(current);
        s->end = Add(s->type, current, s->end);
    }
    s->start = v;
    s->flags = (s->flags | kStartSet) & ~kRelative;
    ApplyValue(id.index);
}

// ---- control ----------------------------------------------------------------------------------

void TweenSystem::Kill(TweenId id, bool complete) {
    if (!Live(id)) return;
    if (complete && !(S(id.index).flags & kNested)) Complete(id);
    // Completing can run callbacks that kill this tween, or kill it through auto-kill, so the id
    // is looked up again before marking.
    if (!Live(id)) return;
    MarkKilled(id.index, true);
    // Inside a DepthScope the slot is still in use further up the call stack, so it is only marked
    // here.
    if (depth_ == 0) Release(id.index);
}

void TweenSystem::Complete(TweenId id) {
    Slot* s = LiveRoot(id, "Complete");
    if (!s || (s->flags & kComplete)) return;
    const uint32_t i = id.index;
    DepthScope scope(depth_);
    Extra& x = X(i);
    ++x.epoch;  // a step of this tween in progress stops here
    x.delayLeft = 0.f;
    s->flags &= ~kDelayed;
    // With -1 left in place the remaining time below would come out negative.
    if (x.loops < 0) x.loops = s->loop + 1;  // an endless tween completes its current loop
    // Time left over all loops: three loops of 1 s, at loop 1 and cyclePos 0.25, leave 2 - 0.25 =
    // 1.75. The small extra keeps rounding from stopping just short of the end.
    const float remaining =
        static_cast<float>(x.loops - s->loop) * s->duration - s->cyclePos + 2.f * kEps;
    Forward(i, std::max(0.f, remaining), true);
    // Callbacks run by Forward may have killed or restarted the tween, so the final state is
    // applied only if it is still live and complete.
    s = Live(id);
    if (s && (s->flags & kComplete)) {
        if (s->flags & kAutoKill)
            MarkKilled(i, true);
        else
            s->flags &= ~kPlaying;
    }
}

void TweenSystem::Play(TweenId id) {
    Slot* s = LiveRoot(id, "Play");
    // A completed tween ignores Play; Restart is what runs it again.
    if (s && !(s->flags & kComplete)) s->flags |= kPlaying;
}

void TweenSystem::Pause(TweenId id) {
    if (Slot* s = LiveRoot(id, "Pause")) s->flags &= ~kPlaying;
}

void TweenSystem::Restart(TweenId id, bool includeDelay) {
    if (Slot* s = LiveRoot(id, "Restart")) Reset(*s, id.index, includeDelay, true);
}

void TweenSystem::Rewind(TweenId id) {
    if (Slot* s = LiveRoot(id, "Rewind")) Reset(*s, id.index, true, false);
}

// Shared by Restart and Rewind, which differ in the final kPlaying flag and in that Rewind always
// reloads the full delay. Raising the epoch stops a step of this tween already in progress, so it
// cannot advance the rewound state.
void TweenSystem::Reset(Slot& s, uint32_t index, bool includeDelay, bool playing) {
    DepthScope scope(depth_);
    Extra& x = X(index);
    ++x.epoch;
    RewindSlot(index);
    x.delayLeft = includeDelay ? x.delay : 0.f;
    s.flags = x.delayLeft > 0.f ? (s.flags | kDelayed) : (s.flags & ~kDelayed);
    s.flags = playing ? (s.flags | kPlaying) : (s.flags & ~kPlaying);
}

// Matches tweens bound through either target or link and returns how many it killed. Free slots
// have serial 0; nested tweens are passed over and not counted.
int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const Handle h = target->handle();
    int killed = 0;
    for (uint32_t i = 0; i < slotCount_; ++i) {
        const Slot& s = S(i);
        if (s.serial == 0 || (s.flags & (kKilled | kNested)) || !(s.target == h || X(i).link == h))
            continue;
        Kill(TweenId{i, s.serial}, complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    // The size is read again on each turn and the id is copied, because callbacks run by Kill may
    // change active_ during the loop.
    for (std::size_t k = 0; k < active_.size(); ++k) {
        const TweenId id = active_[k];
        const Slot* s = Live(id);
        if (s && !(s->flags & kNested)) Kill(id, complete);
    }
}

}  // namespace engine

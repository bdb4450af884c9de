// TweenSystem's sequences: building them (appending, joining and inserting tweens, intervals,
// callbacks) and playing their steps as the sequence moves (sweeps, nested tweens, rewinds).
#include <algorithm>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/tween/tween_slot_flags.h"
#include "engine/tween/tween_system.h"

namespace engine {
using namespace tween_detail;

// ---- building ---------------------------------------------------------------------------------

TweenId TweenSystem::CreateSequence() {
    uint32_t i = Allocate(true);
    Slot& s = S(i);
    s.flags |= kSequence;
    // A slot's step list keeps its room from sequence to sequence; giving every list room for a
    // typical sequence once spares the steady frames the growth of lists that were small.
    X(i).entries.reserve(kSequenceSteps);
    s.ease = static_cast<uint8_t>(Ease::Linear);
    TweenId id{i, s.serial};
    active_.push_back(id);
    return id;
}

TweenSystem::Slot* TweenSystem::EditableSequence(TweenId id) {
    Slot* q = Live(id);
    if (!q) return nullptr;
    if (!(q->flags & kSequence)) throw InvalidOperationError("the tween is not a sequence");
    if (q->flags & kStarted)
        throw InvalidOperationError("a sequence cannot change once it has started playing");
    if (q->flags & kNested)
        throw InvalidOperationError("a sequence cannot change once it is inside another sequence");
    return q;
}

void TweenSystem::Insert(TweenId sequence, int where, float at, TweenId tween) {
    Slot* q = EditableSequence(sequence);
    if (!q) return;
    Slot* t = Live(tween);
    if (!t) return;  // a tween already killed (its target gone) adds nothing
    if (tween == sequence) throw InvalidOperationError("a sequence cannot contain itself");
    if (t->flags & kNested) throw InvalidOperationError("the tween is already inside a sequence");
    if (t->flags & kStarted)
        throw InvalidOperationError("a tween that has started cannot be added to a sequence");
    Extra& tx = X(tween.index);
    if (tx.loops < 0) {
        Log::Warning("an endless tween inside a sequence plays its loop once");
        tx.loops = 1;
    }
    Extra& x = X(sequence.index);
    float start = where == 0 ? q->duration : where == 1 ? x.lastInsert : SanitizeSeconds(at);
    x.lastInsert = start;
    start += tx.delay;  // a nested tween's delay becomes part of its place in the sequence
    tx.delay = tx.delayLeft = 0.f;
    t->flags = (t->flags | kNested) & ~(kAutoKill | kPlaying | kDelayed);
    const float end = start + t->duration * static_cast<float>(tx.loops);
    auto pos = std::upper_bound(x.entries.begin(), x.entries.end(), start,
                                [](float v, const Entry& e) { return v < e.start; });
    Entry e;
    e.tween = tween;
    e.start = start;
    e.end = end;
    x.entries.insert(pos, std::move(e));
    q->duration = std::max(q->duration, end);
}

void TweenSystem::InsertInterval(TweenId sequence, bool prepend, float seconds) {
    Slot* q = EditableSequence(sequence);
    if (!q) return;
    seconds = SanitizeSeconds(seconds);
    if (prepend) {
        Extra& x = X(sequence.index);
        for (Entry& e : x.entries) {
            e.start += seconds;
            e.end += seconds;
        }
        x.lastInsert += seconds;
    }
    q->duration += seconds;
}

void TweenSystem::InsertCallback(TweenId sequence, bool append, float at, TweenCallback fn) {
    Slot* q = EditableSequence(sequence);
    if (!q || !fn) return;
    Extra& x = X(sequence.index);
    const float start = append ? q->duration : SanitizeSeconds(at);
    auto pos = std::upper_bound(x.entries.begin(), x.entries.end(), start,
                                [](float v, const Entry& e) { return v < e.start; });
    Entry e;
    e.start = e.end = start;
    e.callback = std::move(fn);
    x.entries.insert(pos, std::move(e));
    q->duration = std::max(q->duration, start);
}

// ---- playing ----------------------------------------------------------------------------------

// Plays the part of a sequence's loop between two positions: every step whose time span meets
// that stretch is brought to where the sequence now stands, and callbacks passed on the way run
// (when `fire`). Backward stretches (yoyo loops, easing that overshoots) visit steps in reverse.
void TweenSystem::Sweep(uint32_t i, float from, float to, bool fire) {
    Slot& s = S(i);
    const uint32_t& epochNow = X(i).epoch;
    const uint32_t epoch = epochNow;
    auto interrupted = [&] { return epochNow != epoch || (s.flags & kKilled); };
    const bool entered = s.flags & kEntered;
    s.flags |= kEntered;
    const bool mirrored = s.loopType == LoopType::Yoyo && (s.loop & 1);
    auto local = [&](float p) {
        if (s.duration <= 0.f) return 0.f;
        float t = std::clamp(p / s.duration, 0.f, 1.f);
        if (mirrored) t = 1.f - t;
        return s.ease == static_cast<uint8_t>(Ease::Linear) ? t * s.duration
                                                            : Eased(i, t) * s.duration;
    };
    // A loop's first stretch also includes its starting point (callbacks at 0 run); the first
    // stretch after a yoyo turn does not, since that point ended the previous loop.
    const bool includeStart =
        !entered && !mirrored && (s.loop == 0 || s.loopType == LoopType::Restart);
    const float prev = local(from), cur = local(to);
    std::vector<Entry>& entries = X(i).entries;
    // Times are compared within kEps, like loop ends: a point p is passed by a forward stretch
    // when lo + kEps < p <= cur + kEps, so each point is passed exactly once.
    if (cur > prev || includeStart) {
        const float lo = includeStart ? -kInf : prev;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            Entry& e = entries[k];
            if (e.start > cur + kEps) break;
            if (!e.tween) {
                if (e.start > lo + kEps && fire && e.callback) {
                    DepthScope scope(depth_);
                    e.callback();
                }
            } else if (e.end + kEps > lo) {
                const float length = e.end - e.start;
                GotoChild(e.tween,
                          cur + kEps >= e.end ? length : std::clamp(cur - e.start, 0.f, length),
                          fire);
            }
            if (interrupted()) return;
        }
    } else if (cur < prev) {
        for (std::size_t k = entries.size(); k-- > 0;) {
            Entry& e = entries[k];
            if (e.start > prev + kEps) continue;
            if (!e.tween) {
                if (e.start >= cur - kEps && e.start < prev - kEps && fire && e.callback) {
                    DepthScope scope(depth_);
                    e.callback();
                }
            } else if (e.end + kEps >= cur) {
                const float length = e.end - e.start;
                GotoChild(e.tween,
                          cur - kEps <= e.start ? 0.f : std::clamp(cur - e.start, 0.f, length),
                          fire);
            }
            if (interrupted()) return;
        }
    }
}

void TweenSystem::GotoChild(TweenId child, float position, bool fire) {
    Slot* c = Live(child);
    if (!c) return;
    const uint32_t i = child.index;
    if (TargetGone(i)) {
        MarkKilled(i, false);
        return;
    }
    const float full = c->duration * static_cast<float>(X(i).loops);
    if (position >= full - kEps) position = full;
    const float current = static_cast<float>(c->loop) * c->duration + c->cyclePos;
    const bool fresh = !(c->flags & kStarted);
    if (fresh) {
        Startup(i, fire);
        c = Live(child);
        if (!c) return;
    }
    if (fresh || position > current || (position >= full - kEps && !(c->flags & kComplete)))
        Forward(i, std::max(0.f, position - current), fire);
    else if (position < current)
        Backward(i, current - position, fire);
}

// Back to the start, silently: a sequence rewinds its started steps last to first, so that the
// earliest step's start value is the one left standing.
void TweenSystem::RewindChildren(uint32_t i) {
    std::vector<Entry>& entries = X(i).entries;
    for (std::size_t k = entries.size(); k-- > 0;) {
        Slot* c = Live(entries[k].tween);
        if (!c || !(c->flags & kStarted)) continue;
        if (TargetGone(entries[k].tween.index)) {
            MarkKilled(entries[k].tween.index, false);
            continue;
        }
        RewindSlot(entries[k].tween.index);
    }
}

}  // namespace engine

// TweenSystem: the engine system that owns and advances every tween and sequence. It runs once per
// frame after the timed routines (Engine::Frame's tween phase) on scaled time; a tween made during
// a frame first moves in the next one, as timed routines do.
//
// Tweens live in a pool of slots that keeps its memory, so starting, playing and finishing tweens
// in steady play allocates nothing (callbacks that fit engine::Function's inline buffer included).
// Slots never move, and a slot freed by a kill is recycled only once no callback of the system is
// running, so killing any tween from inside any tween callback is safe. A tween bound to an object
// (SetTarget / SetLink) is killed silently, without callbacks, once that object is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;

using TweenGetter = Function<void(TweenValue&), 64>;
using TweenSetter = Function<void(const TweenValue&)>;

class TweenSystem final : public EngineSystem {
  public:
    TweenSystem();
    ~TweenSystem() override;

    // The system of the running engine, made on first use.
    static TweenSystem& Current();
    // The system of the running engine, or null when there is none.
    static TweenSystem* Find();

    void AfterRoutines() override;
    // Moves every playing top-level tween forward by `dt` seconds.
    void Advance(float dt);

    // A tween of a value read through `getter` when it starts and written through `setter`.
    // `param` carries the vibrato of punches.
    TweenId CreateValue(TweenValueType type, TweenGetter getter, TweenSetter setter,
                        const TweenValue& end, float duration, float param = 0.f);
    TweenId CreateSequence();

    // Kills the tweens bound to `target` (as target or link); returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);

    // Live top-level tweens and sequences.
    std::size_t ActiveCount() const;
    // Slots made so far (the pool's size; it never shrinks).
    std::size_t SlotCount() const { return slotCount_; }

    // The operations behind Tween and Sequence handles.
    bool IsActive(TweenId id) const;
    bool IsPlaying(TweenId id) const;
    bool IsComplete(TweenId id) const;
    float Duration(TweenId id, bool includeLoops) const;
    float Elapsed(TweenId id, bool includeLoops) const;
    int CompletedLoops(TweenId id) const;
    void SetEase(TweenId id, Ease ease);
    void SetEase(TweenId id, const Vec2* keys, std::size_t count);
    void SetDelay(TweenId id, float seconds);
    void SetLoops(TweenId id, int loops, LoopType type);
    void SetAutoKill(TweenId id, bool autoKill);
    void SetTarget(TweenId id, const Object* target);
    void SetLink(TweenId id, const Object* owner);
    void SetCallback(TweenId id, tween_detail::Hook hook, TweenCallback fn);
    void SetRelative(TweenId id, bool relative);
    void SetSnapping(TweenId id, bool snapping);
    void From(TweenId id, bool relative);
    void FromValue(TweenId id, TweenValueType type, const TweenValue& value);
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void Play(TweenId id);
    void Pause(TweenId id);
    void Restart(TweenId id, bool includeDelay);
    void Rewind(TweenId id);
    void Insert(TweenId sequence, int where, float at, TweenId tween);
    void InsertInterval(TweenId sequence, bool prepend, float seconds);
    void InsertCallback(TweenId sequence, bool append, float at, TweenCallback fn);

  private:
    // What the update loop reads for every tween, one cache line each; the setter sits in a line
    // of its own and everything else (callbacks, sequence layouts, rarely read settings) apart,
    // so that advancing many tweens walks little memory.
    struct alignas(64) Slot {
        uint32_t serial = 0;  // 0 while the slot is free
        uint32_t flags = 0;
        float cyclePos = 0;  // time into the current loop
        float duration = 0;  // one loop
        int32_t loop = 0;    // index of the current loop
        TweenValueType type = TweenValueType::Float;
        uint8_t ease = 0;
        LoopType loopType = LoopType::Restart;
        Handle target;
        TweenValue start, end;
    };
    struct alignas(64) SetterCell {
        TweenSetter fn;
    };
    // One step of a sequence: a nested tween or a callback.
    static constexpr std::size_t kSequenceSteps = 16;
    struct Entry {
        TweenId tween;  // none for a callback
        float start = 0, end = 0;
        TweenCallback callback;
    };
    struct Extra {
        uint32_t epoch =
            0;  // bumped by kill, restart, rewind and complete: a step in progress stops
        uint32_t createdFrame = 0;
        float delay = 0;
        float delayLeft = 0;
        float param = 0;
        int32_t loops = 1;  // -1 endless
        Handle link;
        float lastInsert = 0;
        TweenGetter getter;
        TweenCallback hooks[5];
        std::vector<Vec2> curve;
        std::vector<Entry> entries;
    };
    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunk = 1u << kChunkBits;

    // Counts nested entries into the system's callbacks; slots are recycled only at depth 0 or
    // from the top of the update loop.
    struct DepthScope {
        explicit DepthScope(int& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
        int& depth;
    };

    Slot& S(uint32_t i) { return slots_[i >> kChunkBits][i & (kChunk - 1)]; }
    const Slot& S(uint32_t i) const { return slots_[i >> kChunkBits][i & (kChunk - 1)]; }
    Extra& X(uint32_t i) { return extras_[i >> kChunkBits][i & (kChunk - 1)]; }
    const Extra& X(uint32_t i) const { return extras_[i >> kChunkBits][i & (kChunk - 1)]; }
    TweenSetter& Setter(uint32_t i) { return setters_[i >> kChunkBits][i & (kChunk - 1)].fn; }
    Slot* Live(TweenId id);
    const Slot* Live(TweenId id) const;
    Slot* LiveRoot(TweenId id, const char* what);
    Slot* EditableSequence(TweenId id);

    uint32_t Allocate(bool sequence);
    void Release(uint32_t i);
    void MarkKilled(uint32_t i, bool callOnKill);
    bool TargetGone(uint32_t i) const;
    void StepRoot(uint32_t i, float dt);
    void ReportFailure(uint32_t i, const char* message);

    void Startup(uint32_t i, bool fire);
    void Forward(uint32_t i, float dt, bool fire);
    void Backward(uint32_t i, float dt, bool fire);
    void ApplyCycle(uint32_t i, float from, bool fire);
    void ApplyValue(uint32_t i);
    void Sweep(uint32_t i, float from, float to, bool fire);
    void GotoChild(TweenId child, float position, bool fire);
    void RewindSlot(uint32_t i);
    // Back to the start, the delay counted again or not, then playing or paused.
    void Reset(Slot& s, uint32_t index, bool includeDelay, bool playing);
    void RewindChildren(uint32_t i);
    float Eased(uint32_t i, float t);
    void Call(uint32_t i, tween_detail::Hook hook);

    Engine& engine_;
    std::vector<std::unique_ptr<Slot[]>> slots_;
    std::vector<std::unique_ptr<SetterCell[]>> setters_;
    std::vector<std::unique_ptr<Extra[]>> extras_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> freeValues_, freeSequences_;
    std::vector<TweenId> active_;  // top-level tweens in the order they were made
    int depth_ = 0;
};

}  // namespace engine

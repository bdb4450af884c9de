// The handle calls of Tween and Sequence: each finds the running tween system and forwards to it,
// and does nothing when there is none or the handle is empty. A handle may outlive its system: it
// holds no pointer, a system is not found once its engine has begun destroying it, and serials are
// unique across every system of the process, so the handle then names no tween and reads as dead.
// In order: queries, settings, control, sequence building.
#include "engine/tween/tween.h"

#include <utility>

#include "engine/tween/curve.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace tween_detail {
namespace {
template <class F>
void With(TweenId id, F&& f) {
    if (!id) return;
    if (TweenSystem* s = TweenSystem::Find()) f(*s);
}
}  // namespace

bool IsActive(TweenId id) {
    TweenSystem* s = id ? TweenSystem::Find() : nullptr;
    return s && s->IsActive(id);
}
bool IsPlaying(TweenId id) {
    TweenSystem* s = id ? TweenSystem::Find() : nullptr;
    return s && s->IsPlaying(id);
}
bool IsComplete(TweenId id) {
    TweenSystem* s = id ? TweenSystem::Find() : nullptr;
    return s && s->IsComplete(id);
}
float Duration(TweenId id, bool includeLoops) {
    TweenSystem* s = id ? TweenSystem::Find() : nullptr;
    return s ? s->Duration(id, includeLoops) : 0.f;
}
float Elapsed(TweenId id, bool includeLoops) {
    TweenSystem* s = id ? TweenSystem::Find() : nullptr;
    return s ? s->Elapsed(id, includeLoops) : 0.f;
}
int CompletedLoops(TweenId id) {
    TweenSystem* s = id ? TweenSystem::Find() : nullptr;
    return s ? s->CompletedLoops(id) : 0;
}
void SetEase(TweenId id, Ease ease) {
    With(id, [&](TweenSystem& s) { s.SetEase(id, ease); });
}
void SetEase(TweenId id, const Curve& curve) {
    With(id, [&](TweenSystem& s) { s.SetEase(id, curve.keys().data(), curve.keys().size()); });
}
void SetDelay(TweenId id, float seconds) {
    With(id, [&](TweenSystem& s) { s.SetDelay(id, seconds); });
}
void SetLoops(TweenId id, int loops, LoopType type) {
    With(id, [&](TweenSystem& s) { s.SetLoops(id, loops, type); });
}
void SetAutoKill(TweenId id, bool autoKill) {
    With(id, [&](TweenSystem& s) { s.SetAutoKill(id, autoKill); });
}
void SetTarget(TweenId id, const Object* target) {
    With(id, [&](TweenSystem& s) { s.SetTarget(id, target); });
}
void SetLink(TweenId id, const Object* owner) {
    With(id, [&](TweenSystem& s) { s.SetLink(id, owner); });
}
void SetCallback(TweenId id, Hook hook, TweenCallback fn) {
    With(id, [&](TweenSystem& s) { s.SetCallback(id, hook, std::move(fn)); });
}
void Kill(TweenId id, bool complete) {
    With(id, [&](TweenSystem& s) { s.Kill(id, complete); });
}
void Complete(TweenId id) {
    With(id, [&](TweenSystem& s) { s.Complete(id); });
}
void Play(TweenId id) {
    With(id, [&](TweenSystem& s) { s.Play(id); });
}
void Pause(TweenId id) {
    With(id, [&](TweenSystem& s) { s.Pause(id); });
}
void Restart(TweenId id, bool includeDelay) {
    With(id, [&](TweenSystem& s) { s.Restart(id, includeDelay); });
}
void Rewind(TweenId id) {
    With(id, [&](TweenSystem& s) { s.Rewind(id); });
}
void SetRelative(TweenId id, bool relative) {
    With(id, [&](TweenSystem& s) { s.SetRelative(id, relative); });
}
void SetSnapping(TweenId id, bool snapping) {
    With(id, [&](TweenSystem& s) { s.SetSnapping(id, snapping); });
}
void From(TweenId id, bool relative) {
    With(id, [&](TweenSystem& s) { s.From(id, relative); });
}
void FromValue(TweenId id, TweenValueType type, const TweenValue& value) {
    With(id, [&](TweenSystem& s) { s.FromValue(id, type, value); });
}
void Insert(TweenId sequence, int where, float at, TweenId tween) {
    With(sequence, [&](TweenSystem& s) { s.Insert(sequence, where, at, tween); });
}
void InsertInterval(TweenId sequence, bool prepend, float seconds) {
    With(sequence, [&](TweenSystem& s) { s.InsertInterval(sequence, prepend, seconds); });
}
void InsertCallback(TweenId sequence, bool append, float at, TweenCallback fn) {
    With(sequence, [&](TweenSystem& s) { s.InsertCallback(sequence, append, at, std::move(fn)); });
}
}  // namespace tween_detail

}  // namespace engine

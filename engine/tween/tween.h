// Tween and Sequence: checked handles to the tweens of the TweenSystem. A handle stays valid while
// its tween lives; once the tween is killed (by Kill, by finishing with auto-kill on, or because
// the object it animates was destroyed) the handle reads as inactive and every call on it is
// ignored, so holding a handle to a finished tween is always safe. Settings chain:
//     Tweens::LocalMove(obj, {0, 1, 0}, 0.3f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/function.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class Curve;

enum class LoopType : uint8_t {
    Restart,  // every loop plays from the start again
    Yoyo,     // every other loop plays backwards
};

struct TweenId {
    uint32_t index = 0;
    uint32_t serial = 0;  // 0 means none; unique across every tween system of the process
    explicit operator bool() const { return serial != 0; }
    bool operator==(const TweenId&) const = default;
};

using TweenCallback = Function<void()>;

// What a value tween animates, and its value in a type-erased form.
enum class TweenValueType : uint8_t { Float, Int, Vec2, Vec3, Color, Quat, RotateBy, Punch };

struct TweenValue {
    union {
        float f[4] = {0, 0, 0, 0};
        double d[2];  // integers are kept as doubles so that large counts stay exact
    };
};

template <class T>
struct TweenTraits;
template <>
struct TweenTraits<float> {
    static constexpr TweenValueType type = TweenValueType::Float;
    static TweenValue Pack(float v) {
        TweenValue t;
        t.f[0] = v;
        return t;
    }
    static float Unpack(const TweenValue& t) { return t.f[0]; }
};
template <>
struct TweenTraits<int> {
    static constexpr TweenValueType type = TweenValueType::Int;
    static TweenValue Pack(int v) {
        TweenValue t;
        t.d[0] = v;
        return t;
    }
    // Rounded to the nearest whole number (halves away from zero).
    static int Unpack(const TweenValue& t) {
        double r = std::round(t.d[0]);
        if (r >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (r <= static_cast<double>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(r);
    }
};
// Values made of floats (vectors, colours, rotations), packed in the order of the members listed.
template <class T, TweenValueType Type, auto... Members>
struct FloatMembersTraits {
    static constexpr TweenValueType type = Type;
    static TweenValue Pack(T v) {
        TweenValue t;
        int i = 0;
        ((t.f[i++] = v.*Members), ...);
        return t;
    }
    static T Unpack(const TweenValue& t) {
        T v{};
        int i = 0;
        ((v.*Members = t.f[i++]), ...);
        return v;
    }
};
template <>
struct TweenTraits<Vec2> : FloatMembersTraits<Vec2, TweenValueType::Vec2, &Vec2::x, &Vec2::y> {};
template <>
struct TweenTraits<Vec3>
    : FloatMembersTraits<Vec3, TweenValueType::Vec3, &Vec3::x, &Vec3::y, &Vec3::z> {};
template <>
struct TweenTraits<Color>
    : FloatMembersTraits<Color, TweenValueType::Color, &Color::r, &Color::g, &Color::b, &Color::a> {
};
template <>
struct TweenTraits<Quat>
    : FloatMembersTraits<Quat, TweenValueType::Quat, &Quat::x, &Quat::y, &Quat::z, &Quat::w> {};

// The operations behind the handles, implemented by the tween system of the running engine.
namespace tween_detail {
enum class Hook : uint8_t { Start, Update, StepComplete, Complete, Kill };
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
bool IsComplete(TweenId id);
float Duration(TweenId id, bool includeLoops);
float Elapsed(TweenId id, bool includeLoops);
int CompletedLoops(TweenId id);
void SetEase(TweenId id, Ease ease);
void SetEase(TweenId id, const Curve& curve);
void SetDelay(TweenId id, float seconds);
void SetLoops(TweenId id, int loops, LoopType type);
void SetAutoKill(TweenId id, bool autoKill);
void SetTarget(TweenId id, const Object* target);
void SetLink(TweenId id, const Object* owner);
void SetCallback(TweenId id, Hook hook, TweenCallback fn);
void Kill(TweenId id, bool complete);
void Complete(TweenId id);
void Play(TweenId id);
void Pause(TweenId id);
void Restart(TweenId id, bool includeDelay);
void Rewind(TweenId id);
void SetRelative(TweenId id, bool relative);
void SetSnapping(TweenId id, bool snapping);
void From(TweenId id, bool relative);
void FromValue(TweenId id, TweenValueType type, const TweenValue& value);
void Insert(TweenId sequence, int where, float at, TweenId tween);
void InsertInterval(TweenId sequence, bool prepend, float seconds);
void InsertCallback(TweenId sequence, bool append, float at, TweenCallback fn);
}  // namespace tween_detail

// The controls shared by tweens and sequences; each setting returns the handle for chaining.
template <class Self>
class TweenControls {
  public:
    TweenId id() const { return id_; }
    // True until the tween is killed. A finished tween with auto-kill off stays active.
    bool IsActive() const { return tween_detail::IsActive(id_); }
    bool IsPlaying() const { return tween_detail::IsPlaying(id_); }
    bool IsComplete() const { return tween_detail::IsComplete(id_); }
    // Seconds, without the start delay; infinite for endless loops when includeLoops.
    float Duration(bool includeLoops = true) const {
        return tween_detail::Duration(id_, includeLoops);
    }
    float Elapsed(bool includeLoops = true) const {
        return tween_detail::Elapsed(id_, includeLoops);
    }
    int CompletedLoops() const { return tween_detail::CompletedLoops(id_); }

    Self& SetEase(Ease ease) {
        tween_detail::SetEase(id_, ease);
        return self();
    }
    // A designer curve as easing: time and value run from 0 to 1.
    Self& SetEase(const Curve& curve) {
        tween_detail::SetEase(id_, curve);
        return self();
    }
    // Seconds before the first loop begins (inside a sequence: an offset of its place).
    Self& SetDelay(float seconds) {
        tween_detail::SetDelay(id_, seconds);
        return self();
    }
    // Number of loops, -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        tween_detail::SetLoops(id_, loops, type);
        return self();
    }
    // Off keeps the tween (and its handle) alive after it finishes, ready for Restart.
    Self& SetAutoKill(bool autoKill) {
        tween_detail::SetAutoKill(id_, autoKill);
        return self();
    }
    // Binds the tween to an object or component: once that is destroyed the tween is killed
    // silently (no callback runs). Shortcuts bind to the object they animate.
    Self& SetTarget(const Object* target) {
        tween_detail::SetTarget(id_, target);
        return self();
    }
    // A second binding, typically the component whose callbacks the tween calls.
    Self& SetLink(const Object* owner) {
        tween_detail::SetLink(id_, owner);
        return self();
    }

    Self& OnStart(TweenCallback fn) { return Hook(tween_detail::Hook::Start, std::move(fn)); }
    Self& OnUpdate(TweenCallback fn) { return Hook(tween_detail::Hook::Update, std::move(fn)); }
    Self& OnStepComplete(TweenCallback fn) {
        return Hook(tween_detail::Hook::StepComplete, std::move(fn));
    }
    Self& OnComplete(TweenCallback fn) { return Hook(tween_detail::Hook::Complete, std::move(fn)); }
    Self& OnKill(TweenCallback fn) { return Hook(tween_detail::Hook::Kill, std::move(fn)); }

    // Stops the tween where it stands (or, with `complete`, at its end first) and frees it.
    void Kill(bool complete = false) { tween_detail::Kill(id_, complete); }
    // Jumps to the end, running the callbacks on the way.
    void Complete() { tween_detail::Complete(id_); }
    void Play() { tween_detail::Play(id_); }
    void Pause() { tween_detail::Pause(id_); }
    // Back to the start values and playing again (the start values are not read again).
    void Restart(bool includeDelay = true) { tween_detail::Restart(id_, includeDelay); }
    // Back to the start values, paused.
    void Rewind() { tween_detail::Rewind(id_); }

  protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}
    TweenId id_;

  private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Hook(tween_detail::Hook hook, TweenCallback fn) {
        tween_detail::SetCallback(id_, hook, std::move(fn));
        return self();
    }
};

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls(id) {}

    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true) {
        tween_detail::SetRelative(id_, relative);
        return *this;
    }
    // Values are rounded to whole numbers.
    Tween& SetSnapping(bool snapping = true) {
        tween_detail::SetSnapping(id_, snapping);
        return *this;
    }
    // Plays from the given end value back to the current one (relative: from current + end);
    // the target takes the start value at once.
    Tween& From(bool relative = false) {
        tween_detail::From(id_, relative);
        return *this;
    }
    // Plays from `value` to the end value; the target takes `value` at once.
    template <class T>
    Tween& From(const T& value) {
        tween_detail::FromValue(id_, TweenTraits<T>::type, TweenTraits<T>::Pack(value));
        return *this;
    }
};

class Sequence : public TweenControls<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls(id) {}
    operator Tween() const { return Tween(id_); }

    // After everything added so far.
    Sequence& Append(Tween t) { return Add(0, 0.f, t); }
    // At the same time as the tween added last.
    Sequence& Join(Tween t) { return Add(1, 0.f, t); }
    // At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, Tween t) { return Add(2, seconds, t); }
    Sequence& AppendInterval(float seconds) {
        tween_detail::InsertInterval(id_, false, seconds);
        return *this;
    }
    // Moves everything added so far `seconds` later.
    Sequence& PrependInterval(float seconds) {
        tween_detail::InsertInterval(id_, true, seconds);
        return *this;
    }
    Sequence& AppendCallback(TweenCallback fn) {
        tween_detail::InsertCallback(id_, true, 0.f, std::move(fn));
        return *this;
    }
    Sequence& InsertCallback(float seconds, TweenCallback fn) {
        tween_detail::InsertCallback(id_, false, seconds, std::move(fn));
        return *this;
    }

  private:
    Sequence& Add(int where, float at, Tween t) {
        tween_detail::Insert(id_, where, at, t.id());
        return *this;
    }
};

}  // namespace engine

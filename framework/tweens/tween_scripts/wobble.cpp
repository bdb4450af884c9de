/*
 * Builds and controls an endless back-and-forth motion, for Wobble and for other components that
 * call the shared helpers. Build records the start position in the caller's startPos and returns
 * the running sequence, and Place later writes that position back. The mode must stay the same
 * between the two, because startPos is a local position in one mode and an anchored one in the
 * other.
 */
#include "framework/tweens/tween_scripts/wobble.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"

namespace corvant::plinth::tweens::tween_scripts {

namespace wobble_detail {
namespace {

engine::RectTransform& RectOf(engine::Component& host) {
    // It moves an anchored position.
    return engine::RequireSibling<engine::RectTransform>(host);
}

}  // namespace

engine::Sequence Build(engine::Component& host, WobbleMode mode, engine::Vec3 offset,
                       float halfPeriod, int loopsBeforeInterval, float appendedInterval,
                       float prependedInterval, bool reusable, engine::Vec3& startPos) {
    engine::Tween swing;
    switch (mode) {
        case WobbleMode::LocalPos:
            startPos = host.sceneObject().localPosition();
            swing = engine::Tweens::LocalMove(host.sceneObject(), startPos + offset, halfPeriod);
            break;
        case WobbleMode::AnchoredPos: {
            engine::RectTransform& rect = RectOf(host);
            const engine::Vec2 a = rect.anchoredPosition();
            // An anchored position has two coordinates, so z is only filler here and Place drops
            // it again.
            startPos = {a.x, a.y, 0.f};
            swing =
                engine::UiTweens::AnchorMove(rect, {a.x + offset.x, a.y + offset.y}, halfPeriod);
            break;
        }
        default:
            // Any other mode value, such as a bad number in the data, fails here before a sequence
            // exists.
            throw engine::NotImplementedError(host.TypeName() + " on '" +
                                              host.sceneObject().name() + "': no wobble for mode " +
                                              std::to_string(static_cast<int>(mode)));
    }
    // Two yoyo loops make one swing: out to the offset, then back to the start.
    swing.SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    // The swings loop in their own sequence so that the pauses fall around the whole group, not
    // around each swing. With a half period of 2, three loops and pauses of 1 before and 0.5
    // after, a round lasts 1 + 3 * 4 + 0.5 = 13.5 seconds.
    engine::Sequence inner =
        engine::Tweens::NewSequence().Append(swing).SetLoops(loopsBeforeInterval);
    engine::Sequence outer = engine::Tweens::NewSequence()
                                 .Append(inner)
                                 .AppendInterval(appendedInterval)
                                 .PrependInterval(prependedInterval)
                                 .SetLoops(-1)
                                 .SetLink(&host);
    if (reusable) {
        inner.SetAutoKill(false);
        outer.SetAutoKill(false);
    }
    return outer;
}

void Place(engine::Component& host, WobbleMode mode, engine::Vec3 startPos) {
    if (mode == WobbleMode::AnchoredPos)
        RectOf(host).SetAnchoredPosition({startPos.x, startPos.y});
    else
        host.sceneObject().SetLocalPosition(startPos);
}

void DescribeMode(engine::Fields& f, WobbleMode& mode) {
    f.Enum("mode", mode, {{"LocalPos", 0}, {"AnchoredPos", 1}});
}

}  // namespace wobble_detail

void Wobble::Describe(engine::Fields& f) {
    wobble_detail::DescribeMode(f, mode);
    f("autoStart", autoStart);
    f("randomDelayMax", randomDelayMax);
    f("offset", offset);
    f("halfPeriod", halfPeriod);
    f("loopsBeforeInterval", loopsBeforeInterval);
    f("appendedInterval", appendedInterval);
    f("prependedInterval", prependedInterval);
}

void Wobble::Start() {
    if (!autoStart) return;
    sceneObject().engine().routines().WaitThenDo(*this, engine::Random::Range(0.f, randomDelayMax),
                                                 [this] { Init(); });
}

void Wobble::OnDestroy() {
    tween.Kill();
}

void Wobble::Init() {
    // Stop leaves the flag set, so Init does not restart a stopped wobble; ResetTween does.
    if (initialized) return;
    Build();
    initialized = true;
}

void Wobble::Build() {
    tween = wobble_detail::Build(*this, mode, offset, halfPeriod, loopsBeforeInterval,
                                 appendedInterval, prependedInterval, true, startPos);
}

void Wobble::ResetTween() {
    // Stop comes first because Build takes the current position as the new start; read in
    // mid-swing, it would shift the whole motion.
    Stop();
    Build();
    initialized = true;
}

void Wobble::Stop() {
    tween.Kill();
    // Before any wobble was built there is no start to go back to.
    if (initialized) wobble_detail::Place(*this, mode, startPos);
}

}  // namespace corvant::plinth::tweens::tween_scripts

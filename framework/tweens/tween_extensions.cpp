/*
 * Drives engine objects by tweening one number and turning it, at each step, into a position or a
 * label's text. Counters tween an integer, Bezier moves and the figure-eight tween 0 to 1, and the
 * orbit tweens its angle; a straight flight is handed to the library's own move. Counters, Bezier
 * moves and the figure-eight read their starting number or position when called, not when the
 * tween first plays. The steps built here hold plain pointers to their objects, and SetTarget ties
 * the tween to the same object.
 */
#include "framework/tweens/tween_extensions.h"

#include <charconv>
#include <climits>
#include <memory>

#include "engine/core/format.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "framework/tweens/tween_implementations/bezier_curve.h"
#include "framework/tweens/tween_implementations/eight_shape_tween_parameters.h"

namespace corvant::plinth::tweens {

using engine::Tween;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;
using tween_implementations::BezierCurve;
using tween_implementations::EightShapeTweenParameters;
using tween_implementations::OrbitCalculations;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// An integer tween whose steps write the label; the text changes only when the number does.
template <class Label>
struct CounterStep {
    Label* label;
    std::string baseText;
    // The last number written. Counter sets it to INT_MIN, so the first step writes its text even
    // if the count begins at the number already on the label.
    int shown;
    bool formatted;
    void operator()(int n) {
        // Going from 0 to 3 over many frames writes the label four times, not once a frame.
        if (n == shown) return;
        shown = n;
        label->SetText(formatted ? engine::Format(baseText, n) : std::to_string(n));
    }
};

template <class Label>
Tween Counter(Label& label, int target, float duration, bool fromZero, std::string baseText,
              bool formatted) {
    const int start = fromZero ? 0 : TweenExtensions::ParseNumber(label.text());
    return Tweens::To([start] { return start; },
                      CounterStep<Label>{&label, std::move(baseText), INT_MIN, formatted}, target,
                      duration)
        .SetTarget(&label);
}

// A 0 -> 1 tween placing the object on the curve; the curve lives as long as the tween.
template <class Place>
Tween BezierMove(float time, std::shared_ptr<BezierCurve> curve, Place place,
                 const engine::Object* target) {
    // Copies of this step share one curve through the shared pointer, and Evaluate, which changes
    // the curve's working points, can still be called from a lambda that is not mutable.
    return Tweens::To([] { return 0.f; },
                      [curve = std::move(curve), place](float t) { place(curve->Evaluate(t)); },
                      1.f, time)
        .SetTarget(target);
}

}  // namespace

// Trims blanks at both ends, takes off one plus sign and lets from_chars read the rest. " +42 "
// gives 42 and "-7" gives -7, while "12m", an empty text and 2147483648, which does not fit an
// int, give 0.
int TweenExtensions::ParseNumber(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    // from_chars takes a minus sign but no plus, so the plus is skipped by hand. Without the check
    // for a second sign, "+-5" would be read as -5.
    if (b < e && text[b] == '+') {
        ++b;
        if (b < e && (text[b] == '+' || text[b] == '-')) return 0;
    }
    if (b == e) return 0;
    int value = 0;
    auto [end, error] = std::from_chars(text.data() + b, text.data() + e, value);
    // from_chars stops quietly at the first character it can't use, so "12m" counts as a failure
    // only because end falls short of the text's end.
    if (error != std::errc() || end != text.data() + e) return 0;
    return value;
}

Tween TweenExtensions::DoNumberText(engine::Text& label, int target, float duration,
                                    bool fromZero) {
    return Counter(label, target, duration, fromZero, {}, false);
}

Tween TweenExtensions::DoNumberText(engine::TextMesh& label, int target, float duration,
                                    bool fromZero) {
    return Counter(label, target, duration, fromZero, {}, false);
}

Tween TweenExtensions::DoNumberTextFormatted(engine::Text& label, std::string baseText, int target,
                                             float duration, bool fromZero) {
    return Counter(label, target, duration, fromZero, std::move(baseText), true);
}

Tween TweenExtensions::DoNumberTextFormatted(engine::TextMesh& label, std::string baseText,
                                             int target, float duration, bool fromZero) {
    return Counter(label, target, duration, fromZero, std::move(baseText), true);
}

Tween TweenExtensions::DoMoveBezier(engine::SceneObject& transf, float time,
                                    std::vector<Vec3> points) {
    std::vector<Vec3> control;
    control.reserve(points.size() + 1);
    // The curve starts at this control point, so the object leaves from where it stood at the
    // call. With no further points the curve is this single place.
    control.push_back(transf.position());
    control.insert(control.end(), points.begin(), points.end());
    engine::SceneObject* o = &transf;
    return BezierMove(
        time, std::make_shared<BezierCurve>(std::move(control)), [o](Vec3 p) { o->SetPosition(p); },
        o);
}

Tween TweenExtensions::DoCurveToTarget(
    engine::SceneObject& transf, Vec3 target, float time,
    const tween_implementations::CurveToTargetParameters& curveParams) {
    if (curveParams.IsStraightLine()) return Tweens::Move(transf, target, time);
    return DoMoveBezier(transf, time, curveParams.GetPoints(transf.position(), target));
}

Tween TweenExtensions::DoMoveBezierAnchored(engine::RectTransform& rect, float time,
                                            std::vector<Vec2> points) {
    std::vector<Vec3> control;
    control.reserve(points.size() + 1);
    const Vec2 from = rect.anchoredPosition();
    // BezierCurve works on Vec3, so anchored positions travel through it with z at 0, and the step
    // drops z again.
    control.push_back({from.x, from.y, 0.f});
    for (Vec2 p : points) control.push_back({p.x, p.y, 0.f});
    engine::RectTransform* r = &rect;
    return BezierMove(
        time, std::make_shared<BezierCurve>(std::move(control)),
        [r](Vec3 p) {
            r->SetAnchoredPosition({p.x, p.y});
        },
        r);
}

Tween TweenExtensions::DOOrbitAround(engine::SceneObject& transform, Vec3 center, float time,
                                     float rotation,
                                     const tween_implementations::OrbitParams& orbitAroundParams) {
    // Holds copies of the centre and the parameters, because the caller's orbitAroundParams is
    // only a reference and may be gone when later steps run.
    struct Orbit {
        engine::SceneObject* o;
        Vec3 center;
        tween_implementations::OrbitParams params;
    };
    Orbit orbit{&transform, center, orbitAroundParams};
    // The tweened number is the angle in degrees: 720 makes two turns and a negative rotation goes
    // the other way. The object is put straight onto the circle, with no travel from where it
    // stood.
    return Tweens::To([] { return 0.f; },
                      [orbit](float angle) {
                          orbit.o->SetPosition(
                              OrbitCalculations::OrbitPoint(orbit.center, angle, orbit.params));
                      },
                      rotation, time)
        .SetTarget(&transform);
}

Tween TweenExtensions::DOEightShape(engine::SceneObject& transform, Vec2 size, float period) {
    engine::SceneObject* o = &transform;
    // Taken once, since the steps move the object; reading its position anew at each step would
    // add offset upon offset.
    const Vec3 origin = transform.position();
    return Tweens::To([] { return 0.f; },
                      [o, origin, size](float t) {
                          o->SetPosition(EightShapeTweenParameters::EightShape(origin, size, t));
                      },
                      1.f, period)
        .SetTarget(o);
}

}  // namespace corvant::plinth::tweens

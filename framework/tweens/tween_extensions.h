// TweenExtensions: motions built on the tweening library by tweening a plain number and computing
// the position or text from it at every step: number counters on text labels, moves along Bezier
// curves in the world and in a UI layout, a curved flight to a target, an orbit and a
// figure-eight. Each returns the tween it started, bound to what it moves, for the caller to
// chain settings onto or kill.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "framework/tweens/tween_implementations/curve_to_target_parameters.h"
#include "framework/tweens/tween_implementations/orbit_calculations.h"

namespace engine {
class SceneObject;
class Text;
class TextMesh;
class RectTransform;
}  // namespace engine

namespace corvant::plinth::tweens {

class TweenExtensions {
  public:
    // Counts the label's number to `target`: from 0, or from the number the label shows (0 when
    // its text is not a whole number).
    static engine::Tween DoNumberText(engine::Text& label, int target, float duration,
                                      bool fromZero);
    static engine::Tween DoNumberText(engine::TextMesh& label, int target, float duration,
                                      bool fromZero);
    // The same, showing the number through `baseText` ("{0}m").
    static engine::Tween DoNumberTextFormatted(engine::Text& label, std::string baseText,
                                               int target, float duration, bool fromZero);
    static engine::Tween DoNumberTextFormatted(engine::TextMesh& label, std::string baseText,
                                               int target, float duration, bool fromZero);

    // World position along the Bezier curve from where the object stands through `points`.
    static engine::Tween DoMoveBezier(engine::SceneObject& transf, float time,
                                      std::vector<engine::Vec3> points);
    // A curved flight to `target` shaped by `curveParams` (a straight move when it has no offsets).
    static engine::Tween DoCurveToTarget(
        engine::SceneObject& transf, engine::Vec3 target, float time,
        const tween_implementations::CurveToTargetParameters& curveParams);
    // Anchored position along the Bezier curve from where the element stands through `points`.
    static engine::Tween DoMoveBezierAnchored(engine::RectTransform& rect, float time,
                                              std::vector<engine::Vec2> points);
    // World position on the orbit around `center`, `rotation` degrees over `time`.
    static engine::Tween DOOrbitAround(engine::SceneObject& transform, engine::Vec3 center,
                                       float time, float rotation,
                                       const tween_implementations::OrbitParams& orbitAroundParams);
    // One figure-eight around where the object stands, over `period` seconds.
    static engine::Tween DOEightShape(engine::SceneObject& transform, engine::Vec2 size,
                                      float period);

    // The label text read as a whole decimal number (surrounding blanks and a sign allowed); 0 when
    // it is not one.
    static int ParseNumber(const std::string& text);
};

}  // namespace corvant::plinth::tweens

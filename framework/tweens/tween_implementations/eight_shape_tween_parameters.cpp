/*
 * Computes a point on a figure-eight; the shorter overload feeds world x and y axes to the general
 * one.
 */
#include "framework/tweens/tween_implementations/eight_shape_tween_parameters.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace corvant::plinth::tweens::tween_implementations {

using engine::Vec3;

Vec3 EightShapeTweenParameters::EightShape(Vec3 origin, engine::Vec2 size, float t, Vec3 x,
                                           Vec3 y) {
    constexpr float kPi = 3.1415927f;
    // At t = 0.25 the sines are 1 and 0, the far end of x; at t = 0.5 both are 0, crossing the
    // origin.
    return origin + x * (size.x * engine::Mathf::Sin(2.f * kPi * t)) + y * (size.y * engine::Mathf::Sin(4.f * kPi * t));
}

Vec3 EightShapeTweenParameters::EightShape(Vec3 origin, engine::Vec2 size, float t) {
    return EightShape(origin, size, t, Vec3{1, 0, 0}, Vec3{0, 1, 0});
}

}  // namespace corvant::plinth::tweens::tween_implementations

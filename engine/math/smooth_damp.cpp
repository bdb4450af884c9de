/*
 * Advances a damped spring by one time step, for vectors and for single values. Both overloads run
 * the same steps, so a change to one belongs in the other too. The caller must keep a separate
 * velocity for each thing it moves and pass it back on the next step.
 */
#include "engine/math/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) without calling it: x = 1 gives 0.3683 against 0.3679.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    if (std::isfinite(maxChange)) {
        float sq = change.SqrMagnitude();
        // Shortens the whole offset, so the direction of travel is kept.
        if (sq > maxChange * maxChange) change = change * (maxChange / std::sqrt(sq));
    }
    // After a limited offset this is a nearer, temporary target; the true one is kept for the
    // overshoot test.
    target = current - change;
    Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * e;
    Vec3 output = target + (change + temp) * e;
    if (Vec3::Dot(originalTarget - current, output - originalTarget) > 0) {
        output = originalTarget;
        velocity = Vec3::Zero();
    }
    return output;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Speed is limited through distance: maxSpeed 10 and smoothTime 0.5 let the spring see an
    // offset of at most 5.
    if (std::isfinite(maxChange)) change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // A positive product means the target was passed: going from 0 to 10 with output 10.2 gives 10
    // * 0.2, so the output snaps to 10.
    if ((originalTarget - current) * (output - originalTarget) > 0) {
        output = originalTarget;
        velocity = 0;
    }
    return output;
}

}  // namespace engine

// The critically damped spring smoothing used by every follower (movers, tail, pieces, camera).
#pragma once

#include <limits>

#include "engine/math/vec.h"

namespace engine {

// One step of duration dt towards target; velocity carries the spring's state between steps.
// Never overshoots: when the output would pass the target it stops on it with zero velocity.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = std::numeric_limits<float>::infinity());
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine

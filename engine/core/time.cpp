/*
 * Gives static access to the running engine's TimeState, switching to the fixed clock and step
 * while inFixedStep is set.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
TimeState& T() {
    return Engine::Current().time();
}
}  // namespace

float Time::time() {
    // Float loses detail as time grows: near 100000 seconds its steps are about 0.008, while
    // timeAsDouble keeps the full value.
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
double Time::timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the fixed step above zero.
    T().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}
uint64_t Time::frameCount() {
    return T().frameCount;
}

}  // namespace engine

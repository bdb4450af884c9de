// Game time of the running engine. Scaled time drives gameplay; unscaled time keeps running while
// the time scale is 0. Inside fixed steps, deltaTime() is the fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace engine

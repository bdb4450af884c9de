// HapticFeedbackTrigger: a scene component that vibrates the device, for a duration or in a
// pattern (seconds in data, milliseconds to the device), when asked and optionally at start.
// `minInterval` (seconds of game time, 0 for none) drops a request that comes sooner than that
// after the last one it passed on, so that a quick run of events is a few ticks, not a buzz.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace corvant::plinth::utils::handhelds {

class HapticFeedbackTrigger : public engine::Component {
  public:
    enum class Mode : int32_t { Duration = 0, Pattern = 1 };

    Mode mode = Mode::Duration;
    float duration = 0.1f;
    std::vector<float> pattern{0.1f, 0.2f};
    int32_t repeats = 0;
    bool runAtStart = false;
    float minInterval = 0.f;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void Run();

  private:
    bool ran_ = false;
    float lastRun_ = 0.f;
};

}  // namespace corvant::plinth::utils::handhelds

// HapticFeedbackTrigger: a scene component that vibrates the device, for a duration or in a
// pattern (seconds in data, milliseconds to the device), when asked and optionally at start.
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

    void Describe(engine::Fields& f) override;
    void Start() override;
    void Run();
};

}  // namespace corvant::plinth::utils::handhelds

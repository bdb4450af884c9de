// FakeDelayGenerator: a designer-tuned random delay (for faking a wait on a service that answers
// at once): a tier is drawn by chance, then a delay uniformly between its bounds.
#pragma once

#include <optional>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/tween/curve.h"
#include "framework/utils/weighted_random.h"

namespace corvant::plinth::utils {

class FakeDelayGenerator {
  public:
    struct DelayTier {
        float chance = 0;
        float minDelay = 0.5f;
        float maxDelay = 3;
        // A designer's shaping curve, kept with the tier; the delay is drawn uniformly.
        engine::Curve distribution;
        void Describe(engine::Fields& f) {
            f("chance", chance);
            f("minDelay", minDelay);
            f("maxDelay", maxDelay);
            f("distribution", distribution);
        }
    };

    bool disable = false;
    std::vector<DelayTier> tiers;

    void Describe(engine::Fields& f) {
        f("disable", disable);
        f("tiers", tiers);
    }

    // Seconds; 0 when disabled. With no tier of positive chance it is an error.
    float GetNextDelay();

  private:
    // Over tier indices, built on first use.
    std::optional<WeightedRandom<int>> delayChooser_;
};

}  // namespace corvant::plinth::utils

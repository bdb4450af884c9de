/*
 * Draws a tier index by weight, then turns that tier's bounds into a delay, which is logged and
 * returned.
 */
#include "framework/utils/fake_delay_generator.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace corvant::plinth::utils {

float FakeDelayGenerator::GetNextDelay() {
    if (disable) return 0;
    // Weights are copied once, on the first enabled call, so later changes to a chance have no
    // effect; the bounds are read afresh on each call.
    if (!delayChooser_) {
        std::vector<std::pair<int, float>> weights;
        for (std::size_t i = 0; i < tiers.size(); ++i)
            weights.push_back({static_cast<int>(i), tiers[i].chance});
        delayChooser_.emplace(weights, -1);
    }
    const int index = delayChooser_->GetRandom();
    if (index < 0)
        throw engine::InvalidOperationError(
            "FakeDelayGenerator has no delay tier with a chance above 0");
    const DelayTier& tier = tiers[static_cast<std::size_t>(index)];
    // Bounds 0.5 and 3 with a draw of 0.4 give 0.5 + 2.5 * 0.4 = 1.5.
    const float delay =
        tier.minDelay + (tier.maxDelay - tier.minDelay) * engine::Random::Range(0.f, 1.f);
    engine::Log::Info("Generated fake delay of {0}", delay);
    return delay;
}

}  // namespace corvant::plinth::utils

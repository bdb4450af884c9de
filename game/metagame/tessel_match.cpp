#include "game/metagame/tessel_match.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace corvant::tessel::metagame {

void TesselMatch::RegisterPlayerDistance(float distanceTravelled) {
    constexpr float kMax = static_cast<float>(std::numeric_limits<int32_t>::max());
    // A distance that is not a number, or beyond 32 bits, must not become an undefined score.
    if (!(std::fabs(distanceTravelled) < kMax)) {
        engine::Log::Warning("Match distance {0} is out of range; scored as 0", distanceTravelled);
        score_ = 0;
        return;
    }
    score_ = static_cast<int32_t>(std::trunc(distanceTravelled));
}

void TesselMatch::OnPlayerDead() {
    if (Parent* p = parent_.Get()) p->OnCompleted(*this);
}

}  // namespace corvant::tessel::metagame

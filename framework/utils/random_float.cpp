/*
 * Yields max or a fresh random number; with AlwaysMax set, min is ignored and nothing is drawn
 * from the random source.
 */
#include "framework/utils/random_float.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"

namespace corvant::plinth::utils {

float RandomFloat::Value() const {
    return AlwaysMax ? max : engine::Random::Range(min, max);
}

void RandomFloat::Describe(engine::Fields& f) {
    f("AlwaysMax", AlwaysMax);
    f("min", min);
    f("max", max);
}

}  // namespace corvant::plinth::utils

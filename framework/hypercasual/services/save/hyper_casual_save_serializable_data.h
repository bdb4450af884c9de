// HyperCasualSaveSerializableData: the part of a hyper-casual save document every such game has,
// the best score and the soft-currency balance. Game documents derive from it and describe
// these members first.
#pragma once

#include <cstdint>

#include "engine/assets/fields.h"

namespace corvant::plinth::hypercasual::services::save {

class HyperCasualSaveSerializableData {
  public:
    int32_t HighScore = 0;
    int32_t Coins = 0;

    void Describe(engine::Fields& f) {
        f.NonNegative("HighScore", HighScore);
        f.NonNegative("Coins", Coins);
    }
};

}  // namespace corvant::plinth::hypercasual::services::save

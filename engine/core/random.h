// The seeded uniform random source (PCG32). One lives in each Engine; Random's statics use the
// running engine's, so a seeded run is reproducible.
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [0, 1)
    float Value();
    // Integers in [min, maxExclusive); min when the range is empty.
    int32_t Range(int32_t min, int32_t maxExclusive);
    // Floats in [min, max], both ends included.
    float Range(float min, float max);

  private:
    uint64_t state_ = 0, inc_ = 0;
};

class Random {
  public:
    static float Value();
    static int32_t Range(int32_t min, int32_t maxExclusive);
    static float Range(float min, float max);
    static RandomSource& Source();
};

}  // namespace engine

/*
 * Produces repeatable pseudo-random numbers, with Random forwarding to the current Engine's
 * source. Every draw passes through NextU32, so an added or dropped call shifts all later results.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace engine {

void RandomSource::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed ^ 0xda3e39cb94b95bdbULL;
    NextU32();
}

uint32_t RandomSource::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The top five state bits choose the rotation; the mask keeps the left shift valid when rot is
    // 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float RandomSource::Value() {
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

int32_t RandomSource::Range(int32_t min, int32_t maxExclusive) {
    // An empty range returns min without using up a draw.
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // For a span of 10 the limit is 4294967290, so the top six values are drawn again.
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(r % span));
}

float RandomSource::Range(float min, float max) {
    // 2^24 + 1 evenly spaced steps so that both ends can come up.
    uint32_t r = NextU32() % 16777217u;
    float t = static_cast<float>(r) / 16777216.0f;
    return min + (max - min) * t;
}

float Random::Value() {
    return Source().Value();
}
int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    return Source().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Source().Range(min, max);
}
RandomSource& Random::Source() {
    return Engine::Current().random();
}

}  // namespace engine

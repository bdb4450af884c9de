/*
 * Checks weighted picking and the delay generator that draws from weighted tiers. Fixed rolls pin
 * down the exact borders between entries, and draws from an engine's generator then confirm the
 * proportions and ranges.
 */
#include "framework/utils/weighted_random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/json_io.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/utils/fake_delay_generator.h"

namespace {

using corvant::plinth::utils::FakeDelayGenerator;
using corvant::plinth::utils::WeightedRandom;

TEST(WeightedRandomTest, RollsPickByAccumulatedChanceAndZeroWeightsNever) {
    // The weights add up to 4, so the accumulated chances are 0.25, 0.25 and 1. B's range is
    // empty, and a roll of exactly 0.25 already belongs to C.
    WeightedRandom<std::string> r({{"A", 1}, {"B", 0}, {"C", 3}}, "none");
    struct Case {
        float roll;
        const char* expected;
    };
    for (Case c : {Case{0.f, "A"}, Case{0.2499f, "A"}, Case{0.25f, "C"}, Case{0.9999999f, "C"}})
        EXPECT_EQ(r.ValueForRoll(c.roll), c.expected) << c.roll;
    EXPECT_EQ(r.NonZeroChanceValues(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(r.AllValues(), (std::vector<std::string>{"A", "B", "C"}));
    // The zero-weight B is still counted here, unlike in NonZeroChanceValues.
    EXPECT_EQ(r.AvailableItemsCount(), 3);
    EXPECT_FLOAT_EQ(r.entries()[2].accumulatedChance, 1.f);

    // Random draws need a live engine; the fixed rolls above didn't.
    engine::Engine engine;
    std::map<std::string, int> counts;
    for (const auto& v : r.GetRandoms(4000)) counts[v]++;
    EXPECT_EQ(counts.count("B"), 0u);
    // A quarter of 4000 draws is 1000. The standard deviation is about 27, so a margin of 150
    // leaves ample room for chance.
    EXPECT_NEAR(counts["A"], 1000, 150);

    // A trailing zero weight never answers the top of the range.
    WeightedRandom<std::string> tail({{"A", 1}, {"Z", 0}});
    EXPECT_EQ(tail.ValueForRoll(0.9999999f), "A");
}

TEST(WeightedRandomTest, WithoutPositiveWeightsTheDefaultComesBack) {
    engine::Engine engine;
    EXPECT_EQ(WeightedRandom<int>({}, 7).GetRandom(), 7);
    EXPECT_EQ(WeightedRandom<int>({{1, 0.f}, {2, 0.f}}, 7).GetRandom(), 7);
    // A negative weight is rejected as soon as the object is constructed.
    EXPECT_THROW(WeightedRandom<int>({{1, -1.f}}), engine::InvalidOperationError);
}

TEST(FakeDelayGeneratorTest, DrawsATierThenADelayWithinIt) {
    engine::Engine engine;
    engine::CapturingSink log;
    FakeDelayGenerator gen;
    // The first tier has no chance, so its delay of 9 must never appear; every draw comes from the
    // second and lies between 1 and 2.
    engine::ReadJson(gen, R"({"tiers": [{"chance": 0, "minDelay": 9, "maxDelay": 9},
                                        {"chance": 1, "minDelay": 1, "maxDelay": 2, "distribution": [[0, 0], [1, 1]]}]})",
                     "delays.json");
    for (int i = 0; i < 20; ++i) {
        float d = gen.GetNextDelay();
        EXPECT_GE(d, 1.f);
        EXPECT_LE(d, 2.f);
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Generated fake delay of "), 20u);
    // Disabling makes the delay 0, which no tier here could give.
    gen.disable = true;
    EXPECT_EQ(gen.GetNextDelay(), 0.f);

    FakeDelayGenerator empty;
    // With no tiers there is nothing to draw from, and the call throws rather than answering 0.
    EXPECT_THROW(empty.GetNextDelay(), engine::InvalidOperationError);
}

}  // namespace

/*
 * Checks how a Curve is evaluated between, at and beyond its keys, and how a curve and an ease
 * travel through JSON. Bad data must raise an AssetError that carries the file and the JSON
 * pointer of the faulty value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

using namespace engine;

namespace {

// Describe names the fields once for both directions; WriteJson puts them out in this order.
struct Motion {
    Curve curve;
    Ease ease = kDefaultEase;
    void Describe(Fields& f) {
        f("curve", curve);
        f("ease", ease);
    }
};

TEST(CurveTest, InterpolatesBetweenKeysAndHoldsFlatOutside) {
    Curve c({{0.f, 1.f}, {0.5f, 3.f}, {0.5f, 10.f}, {1.f, 0.f}});
    struct Case {
        float t, expected;
    };
    // At 0.75 the value is half-way from the later key at 0.5 to the last one: (10 + 0) / 2 = 5.
    for (const Case& k : {Case{-1.f, 1.f}, Case{0.f, 1.f}, Case{0.25f, 2.f}, Case{0.75f, 5.f},
                          Case{1.f, 0.f}, Case{7.f, 0.f}}) {
        EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected) << k.t;
    }
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 10.f);  // a step: the later key wins at its own time
    // A default curve is the straight line from 0 to 1, whereas an explicitly empty key list is
    // refused.
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Curve::Constant(4.f).Evaluate(0.9f), 4.f);
    EXPECT_THROW(Curve(std::vector<Vec2>{}), InvalidOperationError);
}

TEST(CurveTest, ReadsAndWritesDesignerData) {
    Motion m;
    ReadJson(m, R"({"curve": [[0, 0], [0.5, 1], [1, 0.5]], "ease": "InOutSine"})",
             "presets/motion.json");
    EXPECT_FLOAT_EQ(m.curve.Evaluate(0.75f), 0.75f);
    EXPECT_EQ(m.ease, Ease::InOutSine);
    EXPECT_EQ(WriteJson(m), R"({"curve":[[0.0,0.0],[0.5,1.0],[1.0,0.5]],"ease":"InOutSine"})");

    struct Bad {
        const char* json;
        const char* where;
    };
    // Faults of the list as a whole, no keys or times out of order, point to "/curve"; a malformed
    // key points to its index.
    for (const Bad& b :
         {Bad{R"({"curve": []})", "/curve"}, Bad{R"({"curve": [[1, 0], [0, 1]]})", "/curve"},
          Bad{R"({"curve": [[0, 0, 0]]})", "/curve/0"}, Bad{R"({"ease": "Wobbly"})", "/ease"}}) {
        Motion bad;
        try {
            ReadJson(bad, b.json, "presets/motion.json");
            ADD_FAILURE() << b.json;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "presets/motion.json");
            EXPECT_EQ(e.pointer(), b.where) << e.what();
        }
    }
}

}  // namespace

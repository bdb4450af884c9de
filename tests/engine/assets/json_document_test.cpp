// Stored documents skip members they do not describe; designer assets still reject them.
#include <gtest/gtest.h>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"

namespace {
struct Inner {
    int32_t a = 1;
    void Describe(engine::Fields& f) { f("a", a); }
};
struct Doc {
    int32_t n = 7;
    Inner inner;
    std::vector<std::string> list;
    void Describe(engine::Fields& f) {
        f("n", n);
        f("inner", inner);
        f("list", list);
    }
};
}  // namespace

TEST(JsonDocument, SkipsUnknownMembersAtEveryDepthAndKeepsAbsentOnes) {
    Doc d;
    engine::ReadJsonDocument(d, R"({"extra":[1],"inner":{"b":true,"a":3},"list":["x"]})", "doc");
    EXPECT_EQ(d.n, 7);
    EXPECT_EQ(d.inner.a, 3);
    EXPECT_EQ(d.list, std::vector<std::string>{"x"});

    Doc strict;
    EXPECT_THROW(engine::ReadJson(strict, R"({"extra":1})", "asset.json"), engine::AssetError);
    // A member of the wrong type is still an error naming where it is.
    try {
        engine::ReadJsonDocument(d, R"({"inner":{"a":"three"}})", "doc");
        FAIL();
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.pointer(), "/inner/a");
    }
}

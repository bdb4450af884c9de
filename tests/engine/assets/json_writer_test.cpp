// The streaming JSON writer writes, byte for byte, what nlohmann's dump makes of the same values
// (stored documents, their checksums and recipe hashes depend on it), and writes into a kept
// string without allocating.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "support/alloc_counter.h"

namespace {

using nlohmann::ordered_json;

// The values leave a gap, so a number such as 7 is a valid Mood without a name.
enum class Mood { Calm = 0, Angry = 3 };

struct Leaf {
    int32_t id = 0;
    std::string label;
    void Describe(engine::Fields& f) {
        f("id", id);
        f("label", label);
    }
};

// Holds one member for each kind of value the writer is tested on. The order in Describe must
// match the order in which Tree inserts its keys, because ordered_json dumps members in insertion
// order and the texts are compared byte for byte.
struct Doc {
    bool flag = false;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    engine::Vec2 v2;
    engine::Vec3 v3;
    engine::Vec2Int cell;
    engine::Color color;
    Mood mood = Mood::Calm;
    std::string asset;
    std::vector<bool> bits;
    std::vector<float> floats;
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<std::vector<int32_t>> grid;

    void Describe(engine::Fields& fields) {
        fields("flag", flag);
        fields("i32", i32);
        fields("u32", u32);
        fields("i64", i64);
        fields("f", f);
        fields("d", d);
        fields("text", text);
        fields("v2", v2);
        fields("v3", v3);
        fields("cell", cell);
        fields("color", color);
        fields.Enum("mood", mood, {{"Calm", 0}, {"Angry", 3}});
        // The path is the value of the member itself, so "x.json" is written as "asset:x.json"
        // directly under the key, with no object around it.
        if (fields.Enter("asset", false)) {
            fields.AssetPath(asset, "asset:");
            fields.Leave();
        }
        fields("bits", bits);
        fields("floats", floats);
        fields("leaf", leaf);
        fields("leaves", leaves);
        fields("grid", grid);
    }
};

// The document as the writer before streaming built it: a tree of the same values (floats
// widened to doubles, unnamed enum values as numbers, an empty asset path as null).
ordered_json Tree(const Doc& d) {
    auto leaf = [](const Leaf& l) { return ordered_json{{"id", l.id}, {"label", l.label}}; };
    ordered_json j = ordered_json::object();
    j["flag"] = d.flag;
    j["i32"] = d.i32;
    j["u32"] = d.u32;
    j["i64"] = d.i64;
    j["f"] = d.f;
    j["d"] = d.d;
    j["text"] = d.text;
    // A braced list of plain numbers becomes a JSON array; nlohmann makes an object only of pairs
    // that start with a string.
    j["v2"] = {d.v2.x, d.v2.y};
    j["v3"] = {d.v3.x, d.v3.y, d.v3.z};
    j["cell"] = {d.cell.x, d.cell.y};
    j["color"] = {d.color.r, d.color.g, d.color.b, d.color.a};
    if (d.mood == Mood::Calm)
        j["mood"] = "Calm";
    else if (d.mood == Mood::Angry)
        j["mood"] = "Angry";
    else
        j["mood"] = static_cast<int>(d.mood);
    j["asset"] = d.asset.empty() ? ordered_json() : ordered_json("asset:" + d.asset);
    // The array is made explicitly because an untouched member is null: with no elements to push,
    // the dump would say null where the writer says [].
    j["bits"] = ordered_json::array();
    for (bool b : d.bits) j["bits"].push_back(b);
    j["floats"] = ordered_json::array();
    // Each float is stored as a double, so 0.1f dumps as 0.10000000149011612 and not as 0.1.
    for (float v : d.floats) j["floats"].push_back(v);
    j["leaf"] = leaf(d.leaf);
    j["leaves"] = ordered_json::array();
    for (const Leaf& l : d.leaves) j["leaves"].push_back(leaf(l));
    j["grid"] = ordered_json::array();
    for (const auto& row : d.grid) j["grid"].push_back(row);
    return j;
}

// Each document gathers one family of edge cases and leaves its other members at their defaults,
// so a mismatch points at a small set of values.
std::vector<Doc> Table() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<Doc> docs(6);
    // docs[0]: every default, empty strings and lists
    Doc& numbers = docs[1];
    numbers.flag = true;
    numbers.i32 = std::numeric_limits<int32_t>::min();
    numbers.u32 = std::numeric_limits<uint32_t>::max();
    numbers.i64 = std::numeric_limits<int64_t>::max();
    numbers.f = 0.1f;
    // The smallest positive double, a denormal.
    numbers.d = 5e-324;
    // Negative zero has to keep its sign in the text.
    numbers.v2 = {-0.f, 100000.f};
    // 1e15f and 1e16f lie on either side of the size at which the dump changes to exponent form.
    numbers.v3 = {1e-5f, 1e15f, 1e16f};
    numbers.cell = {-7, std::numeric_limits<int32_t>::max()};
    // JSON has no NaN or infinity; the dump writes null for them.
    numbers.color = {std::nanf(""), kInf, -kInf, std::numeric_limits<float>::max()};
    numbers.floats = {0.0001f, 123456789.f, -2.5f, std::numeric_limits<float>::denorm_min()};
    Doc& texts = docs[2];
    // The zero byte is added as a char, since a string built from a literal alone would end there.
    texts.text = std::string("quote \" slash \\ / tab\t nl\n cr\r bs\b ff\f nul") + '\0' +
                 "\x01\x1f\x7f end";
    texts.leaf = {1, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e"};  // two-, three-, four-byte
    texts.asset = "presets/a \"b\".json";
    Doc& nested = docs[3];
    nested.mood = Mood::Angry;
    nested.bits = {true, false, true};
    nested.leaves = {{1, "a"}, {2, ""}, {-3, "c"}};
    // The empty first row checks that an empty list inside a list is still written.
    nested.grid = {{}, {1}, {2, 3}};
    nested.i64 = std::numeric_limits<int64_t>::min();
    nested.d = 1e300;
    Doc& unnamed = docs[4];
    unnamed.mood = static_cast<Mood>(7);
    unnamed.d = -123.456;
    // A float cannot hold 16777217, so the value stored is 16777216.
    unnamed.f = 16777217.f;
    Doc& small = docs[5];
    // The sum is not the double nearest 0.3 and needs 17 digits: 0.30000000000000004.
    small.d = 0.1 + 0.2;
    small.f = 3.14159274f;
    small.v2 = {1.f / 3, 2.f / 3};
    return docs;
}

TEST(JsonWriter, WritesWhatTheTreeDumpsForEveryIndent) {
    const std::vector<Doc> docs = Table();
    for (std::size_t n = 0; n < docs.size(); ++n) {
        // Works on a copy that is not const, because Describe is a non-const method handing out
        // references to the members.
        Doc doc = docs[n];
        const ordered_json tree = Tree(doc);
        // -1 gives the compact form on one line, while 0 still breaks lines but adds no spaces
        // before them.
        for (int indent : {-1, 0, 2, 4}) {
            SCOPED_TRACE("document " + std::to_string(n) + ", indent " + std::to_string(indent));
            EXPECT_EQ(engine::WriteJson(doc, indent), tree.dump(indent));
        }
    }
}

TEST(JsonWriter, InvalidUtf8IsAnErrorNamingTheByte) {
    // In order: a byte UTF-8 never uses, an overlong form of '/', a surrogate, a code point above
    // U+10FFFF, and a three-byte sequence cut short.
    for (const char* bad : {"ab\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"}) {
        Doc doc;
        doc.text = bad;
        SCOPED_TRACE(bad);
        EXPECT_THROW(engine::WriteJson(doc), engine::Error);
        // The tree's dump rejects the same texts.
        EXPECT_THROW(Tree(doc).dump(), ordered_json::exception);
    }
    Doc doc;
    doc.text = "ab\xff";
    try {
        engine::WriteJson(doc);
        FAIL();
    } catch (const engine::Error& e) {
        // The two letters take indexes 0 and 1, so the bad byte is at 2.
        EXPECT_NE(std::string(e.what()).find("invalid UTF-8 byte at index 2: 0xFF"),
                  std::string::npos)
            << e.what();
    }
}

TEST(JsonWriter, WritingAgainIntoAKeptStringAllocatesNothing) {
    Doc doc = Table()[3];
    std::string out;
    // The first write may grow the string; the second needs the same length and so fits the memory
    // it already has.
    engine::WriteJson(doc, out);
    // Copied before the scope opens, because the copy itself may allocate.
    const std::string first = out;
    const test_support::AllocationScope scope;
    engine::WriteJson(doc, out);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(out, first);
}

}  // namespace

/*
 * Checks the collection, color and text helpers on small fixed inputs. The random ones draw from
 * the live engine's generator, so those calls sit inside blocks that own an engine and seed it,
 * while the rest run without one.
 */
#include "framework/utils/extensions/collection_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "framework/utils/extensions/color_extensions.h"
#include "framework/utils/extensions/general_extensions.h"

namespace {

using corvant::plinth::utils::extensions::CollectionExtensions;
using corvant::plinth::utils::extensions::ColorExtensions;
using corvant::plinth::utils::extensions::GeneralExtensions;

TEST(CollectionExtensionsTest, ShufflesArePermutationsThatRepeatWithTheSeed) {
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> first, second;
    {
        // The block destroys this engine before the next one is made. Seeding both with 42 is what
        // makes the two shuffles equal.
        engine::Engine engine;
        engine.random().Seed(42);
        first = CollectionExtensions::Shuffled(items);
    }
    {
        engine::Engine engine;
        engine.random().Seed(42);
        second = CollectionExtensions::Shuffled(items);
        EXPECT_EQ(first, second);
        // Shuffled returns a new vector and leaves items in order, which the swap at the end of
        // the test relies on.
        EXPECT_NE(first, items);
        EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), items.begin()));

        auto re = CollectionExtensions::GetReassignment(items);
        std::set<int> targets;
        for (auto& [from, to] : re) targets.insert(to);
        EXPECT_EQ(re.size(), items.size());
        // Eight pairs with eight different targets mean that no two items are reassigned to the
        // same one.
        EXPECT_EQ(targets.size(), items.size());

        std::set<int> seen;
        // With even odds, 200 draws miss a given one of the eight items with a chance of about
        // (7/8)^200, and the fixed seed makes the outcome repeatable.
        for (int i = 0; i < 200; ++i) seen.insert(CollectionExtensions::RandomItem(items));
        EXPECT_EQ(seen.size(), items.size());  // every index can come up
        EXPECT_THROW(CollectionExtensions::RandomItem(std::vector<int>{}),
                     engine::InvalidOperationError);

        std::vector<std::vector<char>> grid{{'a', 'b', 'c'}, {'d', 'e', 'f'}};
        for (int i = 0; i < 50; ++i) {
            // The cell's x is the row and its y the column, so {1, 2} is 'f' in this grid of two
            // rows and three columns. ElementAt answers null for a cell outside the grid, negative
            // indices included.
            engine::Vec2Int cell = CollectionExtensions::RandomIndex(grid);
            EXPECT_NE(CollectionExtensions::ElementAt(grid, cell), nullptr);
        }
        EXPECT_EQ(*CollectionExtensions::ElementAt(grid, {1, 2}), 'f');
        EXPECT_EQ(CollectionExtensions::ElementAt(grid, {2, 0}), nullptr);
        EXPECT_EQ(CollectionExtensions::ElementAt(grid, {0, -1}), nullptr);
    }
    // Swaps in place by index, so the 1 at the front and the 8 at the back trade places.
    CollectionExtensions::Switch(items, 0, 7);
    EXPECT_EQ(items.front(), 8);
    EXPECT_EQ(items.back(), 1);
}

TEST(ColorAndTextHelpersTest, ReplaceChannelsAndFormatLogLines) {
    // Four different channel values make a swapped or overwritten channel show up in the
    // comparison.
    const engine::Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorExtensions::WithAlpha(c, 1), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(ColorExtensions::WithR(c, 1), (engine::Color{1, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExtensions::WithG(c, 1), (engine::Color{0.1f, 1, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExtensions::WithB(c, 1), (engine::Color{0.1f, 0.2f, 1, 0.4f}));
    EXPECT_EQ(ColorExtensions::WithRGB(c, 1, 1, 1), (engine::Color{1, 1, 1, 0.4f}));
    // An empty argument keeps the old channel, while an explicit 0 is a real value: alpha becomes
    // 0 here, and red and blue stay.
    EXPECT_EQ(ColorExtensions::WithValues(c, {}, 0.9f, {}, 0.f),
              (engine::Color{0.1f, 0.9f, 0.3f, 0}));

    const engine::Color orange{1, 0.5f, 0};
    EXPECT_EQ(GeneralExtensions::ColoredSingleLine("hi", orange), "<color=#" + orange.ToHexRGB() + ">hi</color>");
    EXPECT_EQ(GeneralExtensions::ColoredSingleLine("x", engine::Color::Red()),
              "<color=#FF0000>x</color>");
    EXPECT_TRUE(GeneralExtensions::IsValidInput("a"));
    EXPECT_FALSE(GeneralExtensions::IsValidInput(""));
    // A null C string is answered with false, just like an empty one.
    EXPECT_FALSE(GeneralExtensions::IsValidInput(static_cast<const char*>(nullptr)));
}

}  // namespace

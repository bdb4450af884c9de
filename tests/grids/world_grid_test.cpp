/*
 * Pins down the arithmetic that turns grid cells into world positions and back, along with the
 * vector helpers around it. The world grid tests go through MakeGrid, which takes the origin from
 * a scene object's position and the two axes from a config. The other tests call static helpers
 * directly and fix their tie-breaking, list order and refusals. Each test that needs an engine
 * makes its own, so no scene state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "framework/support/temp_assets.h"
#include "grids/directioned_object.h"
#include "grids/grid.h"
#include "grids/vector_extensions.h"
#include "grids/world_grid.h"

using namespace corvant::grids;
using corvant::plinth::utils::extensions::VectorExtensions;
using engine::Vec2;
using engine::Vec2Int;
using engine::Vec3;

namespace {

// The config is built in memory, so it skips the checks that loading one from an asset goes
// through. Callers use the returned pointer only while `e` is alive and never delete it.
WorldGrid* MakeGrid(engine::Engine& e, Vec3 origin, Vec3 x, Vec3 y) {
    auto cfg = std::make_shared<GridConfigs>();
    cfg->X = x;
    cfg->Y = y;
    auto* obj = e.CreateObject("Grid");
    obj->SetPosition(origin);
    auto* grid = obj->AddComponent<WorldGrid>();
    grid->configs = cfg;
    return grid;
}

TEST(WorldGridTest, EveryCellMapsBackToItselfWhateverTheOriginAndAxes) {
    engine::Engine e;
    // The angle is in radians. The turned axes stay perpendicular, since their dot product is -cs
    // + cs = 0, but their lengths are 2 and 0.5.
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    WorldGrid* grids[] = {
        MakeGrid(e, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
        MakeGrid(e, {-13.25f, 2, 7.5f}, {1, 0, 0}, {0, 0, 1}),
        MakeGrid(e, {3.3f, 0, -0.7f}, {2 * c, 0, 2 * s},
                 {-0.5f * s, 0, 0.5f * c}),  // turned, unequal cells
    };
    for (WorldGrid* g : grids)
        for (int x = -30; x <= 30; x += 3)
            for (int y = -30; y <= 60; y += 7) {
                const Vec2Int cell{x, y};
                ASSERT_EQ(g->WorldToGridSnapped(g->GridToWorld(cell)), cell) << x << "," << y;
                // A nudge of 0.3 of a cell along X is under half a cell, so snapping has to land
                // on the same cell again.
                ASSERT_EQ(g->ProjectAndSnap(g->GridToWorld(cell) + g->XVector() * 0.3f),
                          g->GridToWorld(cell));
            }
    WorldGrid* g = grids[2];
    // Fractional coordinates must survive unsnapped. On the turned grid both axes contribute to
    // world x and z, so a small float error is allowed.
    const Vec2 back = g->WorldToGrid(g->GridToWorld(Vec2{1.25f, -3.5f}));
    EXPECT_NEAR(back.x, 1.25f, 1e-4f);
    EXPECT_NEAR(back.y, -3.5f, 1e-4f);
    EXPECT_EQ(grids[1]->Origin(), (Vec3{-13.25f, 2, 7.5f}));
}

TEST(WorldGridTest, VectorForFollowsTheAxesAndRefusesForwardAndBack) {
    engine::Engine e;
    // The origin is away from zero to show that VectorFor gives a pure step: Down is minus Y, with
    // no (5, 0, 5) added.
    WorldGrid* g = MakeGrid(e, {5, 0, 5}, {2, 0, 0}, {0, 0, 3});
    EXPECT_EQ(g->VectorFor(Direction::Down), (Vec3{0, 0, -3}));
    EXPECT_EQ(g->VectorFor(Direction::Left), (Vec3{-2, 0, 0}));
    EXPECT_EQ(g->VectorFor(Direction::Up), g->YVector());
    EXPECT_EQ(g->VectorFor(Direction::Right), g->XVector());
    EXPECT_EQ(g->YVectorNormalized(), (Vec3{0, 0, 1}));
    EXPECT_THROW(g->VectorFor(Direction::Forward), engine::NotImplementedError);
    EXPECT_THROW(g->VectorFor(Direction::Back), engine::NotImplementedError);
}

TEST(WorldGridTest, OldGridPlacesLikeWorldGrid) {
    engine::Engine e;
    WorldGrid* g = MakeGrid(e, {1, 0, 2}, {1, 0, 0}, {0, 0, 2});
    auto* old = e.CreateObject("Old")->AddComponent<Grid>();
    old->sceneObject().SetPosition({1, 0, 2});
    old->configs = g->configs;
    // Both should give (1, 0, 2) + 3 * (1, 0, 0) - 1.5 * (0, 0, 2) = (4, 0, -1).
    EXPECT_EQ(old->GetPosition({3, -1.5f}), g->GridToWorld(Vec2{3, -1.5f}));
}

TEST(WorldGridTest, BrokenConfigsAreRejectedWhenLoaded) {
    engine::Engine e;
    fwtest::TempAssets assets(e);
    assets.Write("grid/ok.json", R"({"X": [1, 0, 0], "Y": [0, 0, 2]})");
    assets.Write("grid/zero.json", R"({"X": [0, 0, 0], "Y": [0, 0, 1]})");
    // The dot product of these axes is 1, so they are not perpendicular. The zero.json above fails
    // differently: its X axis has no length.
    assets.Write("grid/skew.json", R"({"X": [1, 0, 0], "Y": [1, 0, 1]})");
    EXPECT_EQ(assets.db().Load<GridConfigs>("grid/ok.json")->Y, (Vec3{0, 0, 2}));
    for (const char* bad : {"grid/zero.json", "grid/skew.json"}) {
        try {
            assets.db().Load<GridConfigs>(bad);
            // Reached only when Load does not throw. ADD_FAILURE is not fatal, so the other file
            // is still tried.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const engine::AssetError& err) {
            // The error has to name the file, so that whoever edits assets can find the broken
            // one.
            EXPECT_NE(std::string(err.what()).find(bad), std::string::npos) << err.what();
        }
    }
    // A grid without configs can be created; it is the first use that throws.
    auto* noConfigs = e.CreateObject("Bare")->AddComponent<WorldGrid>();
    EXPECT_THROW(noConfigs->GridToWorld(Vec2{0, 0}), engine::InvalidOperationError);
}

TEST(VectorExtensionsTest, GetDirectionLetsTheLargerComponentWinAndTiesGiveNone) {
    struct Case {
        Vec2 v;
        std::optional<Direction> expected;
    };
    // Components compare by magnitude, then the winner's sign picks the direction: {-2, 1} is 2
    // against 1, so Left. The zero vector counts as a tie.
    const Case cases[] = {
        {{0.7f, -0.7f}, std::nullopt}, {{0.71f, -0.7f}, Direction::Right},
        {{0, 0}, std::nullopt},        {{0, -3}, Direction::Down},
        {{-2, 1}, Direction::Left},    {{0.1f, 0.2f}, Direction::Up},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VectorExtensions::GetDirection(c.v), c.expected) << engine::ToString(c.v);
    EXPECT_EQ(VectorExtensions::GetOrientation(Vec2{0.1f, 0.2f}), Orientation::Vertical);
    EXPECT_EQ(VectorExtensions::GetOrientation(Vec2{-3, 0}), Orientation::Horizontal);
    EXPECT_EQ(VectorExtensions::GetOrientation(Vec2{1, 1}), std::nullopt);
}

TEST(VectorExtensionsTest, RoundingGoesToTheEvenNeighbourOnTies) {
    EXPECT_EQ(VectorExtensions::RoundToInt(Vec2{0.5f, 1.5f}), (Vec2Int{0, 2}));
    EXPECT_EQ(VectorExtensions::RoundToInt(Vec2{2.5f, 3.5f}), (Vec2Int{2, 4}));
    // -2.5 is a tie and goes to the even -2, while -0.51 is past the half and goes to -1.
    EXPECT_EQ(VectorExtensions::RoundToInt(Vec2{-2.5f, -0.51f}), (Vec2Int{-2, -1}));
    EXPECT_EQ(VectorExtensions::Round(Vec3{2.5f, -1.5f, 0.49f}), (Vec3{2, -2, 0}));
    EXPECT_EQ(VectorExtensions::RoundToInt(Vec3{2.5f, 3.5f, -7.2f}),
              (VectorExtensions::Vec3Int{2, 4, -7}));
    EXPECT_EQ(VectorExtensions::Ceil(Vec2{0.1f, -0.9f}), (Vec2{1, 0}));
    // Steps along both axes are added: |1 + 2| + |2 - 0| = 5.
    EXPECT_EQ(VectorExtensions::TileDistanceTo({1, 2}, {-2, 0}), 5);
}

TEST(VectorExtensionsTest, UnitStepsAndTheirRefusals) {
    EXPECT_EQ(VectorExtensions::UnitVector(Direction::Left), (Vec2Int{-1, 0}));
    EXPECT_EQ(VectorExtensions::UnitVector(Direction::Right), (Vec2Int{1, 0}));
    EXPECT_EQ(VectorExtensions::UnitVector(Direction::Up), (Vec2Int{0, 1}));
    EXPECT_EQ(VectorExtensions::UnitVector(Direction::Down), (Vec2Int{0, -1}));
    for (Direction d : {Direction::Forward, Direction::Back}) {
        EXPECT_THROW(VectorExtensions::UnitVector(d), engine::NotImplementedError);
        // The std::optional wrapper picks the overload that takes what GetDirection returns.
        EXPECT_THROW(VectorExtensions::GetOrientation(std::optional<Direction>(d)),
                     engine::NotImplementedError);
    }
    EXPECT_THROW(
        VectorExtensions::IndicesForDownLeftSquare({0, 0}, static_cast<AngleOrientation>(2)),
        engine::NotImplementedError);
}

TEST(VectorExtensionsTest, NeighbourhoodListsComeInTheirOrder) {
    const Vec2Int v{3, 4};
    using Four = VectorExtensions::Four;
    // The cell itself comes first, then the walk goes down, left and up. The up-right square below
    // goes right, up and left.
    EXPECT_EQ(VectorExtensions::IndicesForDownLeftSquare(v, AngleOrientation::Clockwise),
              (Four{v, {3, 3}, {2, 3}, {2, 4}}));
    EXPECT_EQ(VectorExtensions::IndicesForUpRightSquare(v, AngleOrientation::CounterClockwise),
              (Four{v, {4, 4}, {4, 5}, {3, 5}}));
    EXPECT_EQ(VectorExtensions::NeighboursIndices(v), (Four{{{3, 5}, {3, 3}, {2, 4}, {4, 4}}}));
    // Straight down comes first, then down-right, then down-left.
    EXPECT_EQ(VectorExtensions::IndicesUnderFallingOrder(v),
              (VectorExtensions::Three{{{3, 3}, {4, 3}, {2, 3}}}));
    // With a corner at the origin, the quarters of a 4 by 8 area have centres at x 1 or 3 and y 2
    // or 6.
    EXPECT_EQ(VectorExtensions::QuadrantCentersOfSquareClockwise({4, 8})[1], (Vec2{3, 2}));
    EXPECT_TRUE(VectorExtensions::AcceptsIndex({3, 2}, 2, 1));
    EXPECT_FALSE(VectorExtensions::AcceptsIndex({3, 2}, Vec2Int{3, 0}));
    // The index comes first and the size second here, the reverse of AcceptsIndex.
    EXPECT_FALSE(VectorExtensions::IsValidIndexOf({0, -1}, {3, 2}));
}

TEST(DirectionedObjectTest, ReadsByDirectionOrByVector) {
    DirectionedObject<int> d{1, 2, 3, 4, 5};
    EXPECT_EQ(d[std::optional<Direction>()], 5);
    EXPECT_EQ(d[Direction::Up], 3);
    EXPECT_EQ((d[Vec2{-4, 1}]), 1);
    // Equal components give no direction, so the fifth value is read, as with the empty optional
    // above.
    EXPECT_EQ((d[Vec2{1, 1}]), 5);
    EXPECT_THROW(d[Direction::Back], engine::NotImplementedError);
}

}  // namespace

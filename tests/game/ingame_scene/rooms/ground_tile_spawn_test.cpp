// The floor tile's pop-up: shrunk and below its place when it starts, risen over its random
// time, then grown back to its own scale.
#include "game/ingame_scene/ground_tile_spawn.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

using corvant::tessel::ingame_scene::GroundTileSpawn;
using engine::Vec3;

TEST(GroundTileSpawnTest, RisesFromItsOffsetThenGrowsBackToItsScale) {
    engine::Engine engine;
    engine.SetFailFast(true);
    auto* parent = engine.CreateObject("Rooms");
    parent->SetPosition({5, 0, 5});
    auto* tile = engine.CreateObject("Tile", parent);
    tile->SetLocalPosition({1, 0, 2});
    tile->SetLocalScale({2, 1, 2});
    auto* spawn = tile->AddComponent<GroundTileSpawn>();
    spawn->minTime = spawn->maxTime = 0.25f;  // one duration, so the timing is known
    spawn->ease = engine::Ease::Linear;

    engine.Frame(1.f / 60);  // starts: shrunk, and moved to its offset
    EXPECT_EQ(spawn->localScaleStart, (Vec3{2, 1, 2}));
    EXPECT_EQ(tile->localScale(), (Vec3{1.6f, 0.8f, 1.6f}));
    EXPECT_NEAR(tile->localPosition().y, -3, 0.25);
    EXPECT_EQ(tile->localPosition().x, 1);
    for (int i = 0; i < 16; ++i) engine.Frame(1.f / 60);  // past 0.25 s: risen
    EXPECT_NEAR(tile->localPosition().y, 0, 1e-4);
    EXPECT_LT(tile->localScale().x, 2.f);
    for (int i = 0; i < 8; ++i) engine.Frame(1.f / 60);
    EXPECT_EQ(tile->localPosition(), (Vec3{1, 0, 2}));
    EXPECT_EQ(tile->localScale(), (Vec3{2, 1, 2}));
}

TEST(GroundTileSpawnTest, EachTileDrawsItsTimeBetweenMinAndMax) {
    engine::Engine engine;
    engine.SetFailFast(true);
    std::vector<engine::SceneObject*> tiles;
    for (int i = 0; i < 40; ++i) {
        auto* tile = engine.CreateObject("Tile");
        auto* spawn = tile->AddComponent<GroundTileSpawn>();
        spawn->ease = engine::Ease::Linear;
        tiles.push_back(tile);
    }
    // With the defaults (0.1 to 0.3 s), some tiles are up after 0.2 s and some are not; all are
    // up after 0.3 s.
    for (int i = 0; i < 13; ++i) engine.Frame(1.f / 60);
    int up = 0;
    for (auto* t : tiles) up += t->localPosition().y > -1e-4f ? 1 : 0;
    EXPECT_GT(up, 0);
    EXPECT_LT(up, 40);
    for (int i = 0; i < 7; ++i) engine.Frame(1.f / 60);
    for (auto* t : tiles) EXPECT_NEAR(t->localPosition().y, 0, 1e-4);
}

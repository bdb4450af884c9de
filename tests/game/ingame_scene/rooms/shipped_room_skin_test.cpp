// The room skin the game ships, built into a real room: floor tiles the pointer can hit, walls
// that kill, a door whose colliders cover the gap and answer the character's door trigger, and
// whose readiness shows in shape as well as colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_image.h"
#include "framework/services/service_manager.h"
#include "framework/services/service_manager_preset.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/doors/door_checker.h"
#include "game/ingame_scene/doors/door_image_switcher.h"
#include "game/ingame_scene/doors/door_material_switcher.h"
#include "game/ingame_scene/ground_tile_spawn.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/rooms/room_builder_service.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"
#include "game/register_components.h"
#include "grids/world_grid.h"

using corvant::tessel::ingame_scene::doors::Door;
using corvant::tessel::ingame_scene::doors::DoorChecker;
using corvant::tessel::ingame_scene::hazards::Hazard;
namespace rooms = corvant::tessel::ingame_scene::rooms;
namespace services = corvant::plinth::services;

namespace {

// Keeps entries in order and with repeats, so comparing the whole list also shows a door that was
// reported twice. The pointers are not owned.
struct DoorRecorder : corvant::interactable_objects::ITriggerListener<Door> {
    void OnObjectEntered(Door& d) override { entered.push_back(&d); }
    void OnObjectLeft(Door&) override {}
    std::vector<Door*> entered;
};

class ShippedRoomSkinTest : public ::testing::Test {
  protected:
    // Registration and project settings come before the first scene object, so everything built
    // here is made under the shipped settings and with the game's component types known.
    ShippedRoomSkinTest() : assets(TESSEL_SOURCE_ASSETS) {
        engine.SetFailFast(true);
        engine.SetAssets(&assets);
        corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
        // The preset is put together in code with the room builder as its only service, so these
        // tests depend on that one shipped template and not on the game's full list of services.
        auto preset = std::make_shared<services::ServiceManagerPreset>();
        preset->services = {assets.LoadTemplate("rooms/skin/room_builder_service.template.json")};
        // The manager needs its preset before Initialize, and the builder is fetched only after
        // that.
        auto* registry = engine.CreateObject("Services")->AddComponent<services::ServiceManager>();
        registry->SetPreset(preset);
        registry->Initialize();
        builder = registry->SafeInitializeService<rooms::RoomBuilderService>();
        auto* gridObj = engine.CreateObject("Grid");
        grid = gridObj->AddComponent<corvant::grids::WorldGrid>();
        // Default grid settings, not shipped ones. The world positions expected below rest on
        // them: cells one unit wide, with cell x centred on world x.
        grid->configs = std::make_shared<corvant::grids::GridConfigs>();
        parent = engine.CreateObject("Rooms");
    }

    DoorRecorder recorder;  // outlives the engine, whose shutdown still reports exits
    engine::Engine engine;
    engine::AssetDatabase assets;
    // These three point into the engine's scene and are not deleted by the fixture.
    rooms::RoomBuilderService* builder = nullptr;
    corvant::grids::WorldGrid* grid = nullptr;
    engine::SceneObject* parent = nullptr;
};

}  // namespace

TEST_F(ShippedRoomSkinTest, EveryShippedRoomBuildsWithTheSkin) {
    const auto& skin = builder->loadedSkin();
    EXPECT_EQ(skin.size(), 7u) << "one template for every room item";
    for (const char* room : {"rooms/queue_5_spitter_#3#.json", "rooms/pool_10_#9#.json"}) {
        SCOPED_TRACE(room);
        const auto& def = assets.Load<rooms::RoomDefinitionAsset>(room)->data;
        rooms::Room* built = builder->BuildRoomOnGrid(*grid, def, {0, 0}, parent, true, "R");
        EXPECT_EQ(built->Door()->text->text(), std::to_string(def.doorRequirement));
    }
}

TEST_F(ShippedRoomSkinTest, FloorTilesAreGroundAndWallsKill) {
    rooms::RoomDefinition def;
    // Only the size is set, so the room has the default gap, x = -1 to 2.
    def.halfSize = {3, 3};
    builder->BuildRoomOnGrid(*grid, def, {0, 0}, parent, false);
    const int ground = engine::Layers::NameToLayer("Ground");
    int tiles = 0, walls = 0;
    // Goes through the direct children of the parent only. Tiles and walls are placed there and
    // not beneath the room's own object, and the totals below depend on that.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::SceneObject* o = parent->GetChild(i);
        // Objects are told apart by their components, so renaming a template does not disturb the
        // counts.
        if (o->GetComponent<corvant::tessel::ingame_scene::GroundTileSpawn>()) {
            ++tiles;
            EXPECT_EQ(o->layer(), ground);
            auto* c = o->GetComponent<engine::Collider>();
            ASSERT_NE(c, nullptr);
            EXPECT_FALSE(c->isTrigger);
        }
        if (auto* h = o->GetComponent<Hazard>()) {
            ++walls;
            // Both references have to be filled in by the wall template itself, because nothing in
            // this test sets them.
            EXPECT_NE(h->checker.Get(), nullptr);
            EXPECT_NE(h->hitBox.Get(), nullptr);
        }
    }
    // A half size of 3 gives 6 x 6 cells, each with a floor tile, those under walls and door
    // included. The side walls take x = -2 and x = 3 over 6 rows, which makes 12. The last
    // argument, false, leaves the bottom row open; closing it would add four more.
    EXPECT_EQ(tiles, 36);
    EXPECT_EQ(walls, 12);  // the sides; between them the top row is all gap
}

TEST_F(ShippedRoomSkinTest, TheDoorsCollidersCoverTheGapAndAnswerTheDoorTrigger) {
    rooms::RoomDefinition def;
    // Centred on row 10, this room covers rows 7 to 14, so the door belongs in row 10 + 4 = 14.
    def.halfSize = {4, 4};
    rooms::Room* room = builder->BuildRoomOnGrid(*grid, def, {0, 10}, parent, false);
    Door* door = room->Door();
    ASSERT_NE(door, nullptr);
    EXPECT_NE(door->indicators.Get(), nullptr);
    EXPECT_NE(
        door->sceneObject()
            .GetComponentInChildren<corvant::tessel::ingame_scene::doors::DoorImageSwitcher>(),
        nullptr);
    EXPECT_NE(
        door->sceneObject()
            .GetComponentInChildren<corvant::tessel::ingame_scene::doors::DoorMaterialSwitcher>(),
        nullptr);
    EXPECT_TRUE(door->hazards().empty());  // the gap is closed by the door test alone

    // The door's colliders span the gap's cells, -1 to 2, in the top row.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Merges the bounds of all the door's colliders into one extent. Columns are measured in world
    // units, rows in fractional grid coordinates.
    for (auto* c : door->sceneObject().GetComponentsInChildren<engine::Collider>()) {
        const engine::Bounds b = c->WorldShape().bounds;
        minX = std::min(minX, b.min.x);
        maxX = std::max(maxX, b.max.x);
        minY = std::min(minY, grid->WorldToGrid(b.min).y);
        maxY = std::max(maxY, grid->WorldToGrid(b.max).y);
    }
    // The outer edges lie half a cell beyond the centres of the end cells: -1 - 0.5 = -1.5 and 2 +
    // 0.5 = 2.5.
    EXPECT_NEAR(minX, -1.5f, 0.01f);
    EXPECT_NEAR(maxX, 2.5f, 0.01f);
    // Row 14 reaches from 13.5 to 14.5. The comparisons are strict, so a collider that only
    // touches the next row's edge already fails.
    EXPECT_GT(minY, 10 + 4 - 0.5f);  // inside the top row, clear of the row below
    EXPECT_LT(maxY, 10 + 4 + 0.5f);

    // A door trigger coming up into the gap's first column finds the door.
    auto* character = engine.CreateObject("Character");
    character->SetLayer(engine::Layers::NameToLayer("Player"));
    // Two rows below the door, in the column it will enter by.
    character->SetPosition(grid->GridToWorld(engine::Vec2Int{-1, 12}));
    character->AddComponent<engine::BoxCollider>()->isTrigger = true;
    character->GetComponent<engine::BoxCollider>()->size = {0.5f, 1, 0.5f};
    character->AddComponent<DoorChecker>()->Init(&recorder);
    // Overlaps are reported while a frame runs, so each position gets a frame of one fixed step.
    // The empty list after this one proves that the later entry comes from the move into row 14
    // and not from creating the trigger.
    engine.Frame(engine.time().fixedDeltaTime);
    EXPECT_TRUE(recorder.entered.empty());
    character->SetPosition(grid->GridToWorld(engine::Vec2Int{-1, 14}));
    engine.Frame(engine.time().fixedDeltaTime);
    EXPECT_EQ(recorder.entered, (std::vector<Door*>{door}));
}

// Ready is told by shape as well as colour, for players who cannot tell the colours apart: an
// arrow on the floor, taller posts and an arrow for the padlock on the lamp.
TEST_F(ShippedRoomSkinTest, ADoorWithEnoughPiecesChangesShapeAsWellAsColour) {
    rooms::RoomDefinition def;
    def.halfSize = {4, 4};
    rooms::Room* room = builder->BuildRoomOnGrid(*grid, def, {0, 10}, parent, false);
    Door& door = *room->Door();
    engine::SceneObject& arrow = *door.sceneObject().Find("ReadyArrow");
    engine::SceneObject& post = *door.sceneObject().Find("LeftPost");
    auto& lamp = *door.sceneObject().Find("Indicators/Lamp")->GetComponent<engine::UIImage>();
    const engine::SpriteRef waiting = lamp.sprite();
    const auto material = post.GetComponent<engine::Renderer>()->sharedMaterial();
    const engine::Vec3 postSize = post.localScale();
    engine.Frame(0.5f);
    EXPECT_FALSE(arrow.activeSelf());

    door.OnCollectedEnough.Invoke();  // as the door raises it when the carried pieces suffice
    for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_GT(post.localScale().y, postSize.y * 1.3f);
    EXPECT_NE(post.GetComponent<engine::Renderer>()->sharedMaterial(), material);
    EXPECT_NE(lamp.sprite(), waiting);
}

// A small room chain for tests: a throwaway assets folder with plain templates for every room
// item (each item's root named after it), a skin over them, the room builder brought up through
// the service registry, a world grid, the rooms parent and an active in-game scene link whose
// player the doors watch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "framework/support/service_fixture.h"
#include "framework/support/temp_assets.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/rooms/room_builder_service.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"
#include "game/register_components.h"
#include "grids/grid_configs.h"
#include "grids/world_grid.h"

namespace roomtest {

namespace rooms = corvant::tessel::ingame_scene::rooms;
using corvant::tessel::ingame_scene::player_module::IngameSceneLink;
using corvant::tessel::ingame_scene::player_module::Player;

// Stands in for the in-game scene: its grid and its player.
class TestSceneLink : public engine::Component, public IngameSceneLink {
  public:
    corvant::grids::WorldGrid& SceneGrid() override { return *grid; }
    Player* ScenePlayer() override { return player; }
    engine::Event<>& SceneStartMatch() override { return startMatch; }
    bool IsNearLiveRooms(engine::Vec2Int, int32_t) const override { return true; }

    engine::Ref<corvant::grids::WorldGrid> grid;
    Player* player = nullptr;
    engine::Event<> startMatch;
};

// The door template of the tests: a label, a canvas group of indicators.
inline const char* kTestDoorTemplate = R"({ "name": "Door", "components": [
    { "type": "Door", "text": "Label#TextMesh", "indicators": "Indicators#CanvasGroup" } ],
  "children": [
    { "name": "Label", "components": [ { "type": "TextMesh" } ] },
    { "name": "Indicators", "components": [ { "type": "CanvasGroup" } ] } ] })";

class RoomChainFixture {
  public:
    // `doorTemplate` replaces the door's template; `skipItem` leaves one item out of the skin.
    explicit RoomChainFixture(std::string doorTemplate = kTestDoorTemplate,
                              const char* skipItem = nullptr)
        : assets(engine) {
        engine.SetFailFast(true);
        corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        assets.Write("templates/room.template.json",
                     R"({ "name": "RoomPrototype", "components": [ { "type": "Room" } ] })");
        std::string entries;
        for (const char* item :
             {"GroundTile", "Piece", "Wall", "Door", "SuperPiece", "VertSpitter", "HorSpitter"}) {
            const std::string path = std::string("templates/") + item + ".template.json";
            assets.Write(path, std::string(item) == "Door"
                                   ? doorTemplate
                                   : std::string(R"({ "name": ")") + item + R"(" })");
            if (skipItem && std::string(item) == skipItem) continue;
            entries += std::string(entries.empty() ? "" : ", ") + R"({ "prototype": "template:)" +
                       path + R"(", "item": ")" + item + R"(" })";
        }
        assets.Write("skin.json", "{ \"entries\": [" + entries + "] }");
        assets.Write("grid.json", R"({ "X": [2, 0, 0], "Y": [0, 0, 2] })");

        auto& registry = fwtest::StartRegistry(
            engine, assets, {R"({ "type": "RoomBuilderService", "skin": "asset:skin.json",
                 "roomPrototype": "template:templates/room.template.json" })"});
        builder = registry.SafeInitializeService<rooms::RoomBuilderService>();

        engine::SceneObject* gridObj = engine.CreateObject("Grid");
        gridObj->SetPosition({10, 0, 4});
        grid = gridObj->AddComponent<corvant::grids::WorldGrid>();
        grid->configs = assets.db().Load<corvant::grids::GridConfigs>("grid.json");
        roomsParent = engine.CreateObject("Rooms");

        link = engine.CreateObject("Scene")->AddComponent<TestSceneLink>();
        link->grid = grid;
        link->player = &player;
        IngameSceneLink::SetActive(link);
    }
    ~RoomChainFixture() { IngameSceneLink::SetActive(nullptr); }

    // A stored room asset of `halfSize` with the given entries, as the pool and queue hold them.
    engine::AssetRef<rooms::RoomDefinitionAsset> RoomAsset(
        engine::Vec2Int halfSize, int requirement = 3,
        std::vector<rooms::RoomDefinition::Entry> entries = {}) {
        auto asset = std::make_shared<rooms::RoomDefinitionAsset>();
        asset->data.halfSize = halfSize;
        asset->data.doorRequirement = requirement;
        asset->data.entries = std::move(entries);
        return asset;
    }

    // The objects under the rooms parent named `name`, as the cells they stand on.
    std::vector<engine::Vec2Int> CellsOf(const std::string& name) const {
        std::vector<engine::Vec2Int> out;
        for (std::size_t i = 0; i < roomsParent->ChildCount(); ++i) {
            engine::SceneObject* c = roomsParent->GetChild(i);
            if (c->name() == name) out.push_back(grid->WorldToGridSnapped(c->position()));
        }
        return out;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60);
    }

    Player player;  // outlives the engine, as the scene's player outlives its doors
    engine::Engine engine;
    fwtest::TempAssets assets;
    rooms::RoomBuilderService* builder = nullptr;
    corvant::grids::WorldGrid* grid = nullptr;
    engine::SceneObject* roomsParent = nullptr;
    TestSceneLink* link = nullptr;
};

}  // namespace roomtest

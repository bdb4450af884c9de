// A small running match for the character's, the pieces' and the hazards' tests: the project's
// layers, a unit grid on the ground plane, a registry with the metagame, event and audio services
// (two short sounds, "charge" and "fire", and the mixer's danger parameter), a stand-in for the
// in-game scene, and the character built from a test template with the real components, started
// the way the scene starter starts it. Frames are 1/64 s, as is the fixed step, so times add up
// exactly; the character walks 4 cells a second, a cell every 16 frames.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/layers.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/events/event_service.h"
#include "framework/support/service_fixture.h"
#include "framework/support/temp_assets.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/pieces/collectable_piece.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/register_components.h"
#include "grids/grid_configs.h"
#include "grids/world_grid.h"

namespace playertest {

namespace pm = corvant::tessel::ingame_scene::player_module;
namespace pieces = corvant::tessel::ingame_scene::pieces;
namespace doors = corvant::tessel::ingame_scene::doors;
using engine::Vec2;
using engine::Vec2Int;
using engine::Vec3;

constexpr float kDt = 1.f / 64;

// Stands in for the in-game scene: its grid, its player, StartMatch and its live rooms (the
// rectangles of cells given, or everywhere while none is given).
class TestScene : public engine::Component, public pm::IngameSceneLink {
  public:
    corvant::grids::WorldGrid& SceneGrid() override { return *grid; }
    pm::Player* ScenePlayer() override { return player.get(); }
    engine::Event<>& SceneStartMatch() override { return startMatch; }
    bool IsNearLiveRooms(Vec2Int cell, int32_t margin) const override {
        if (rooms.empty()) return true;
        for (const auto& [lo, hi] : rooms)
            if (cell.x >= lo.x - margin && cell.x <= hi.x + margin && cell.y >= lo.y - margin &&
                cell.y <= hi.y + margin)
                return true;
        return false;
    }

    engine::Ref<corvant::grids::WorldGrid> grid;
    std::shared_ptr<pm::Player> player;
    engine::Event<> startMatch;
    std::vector<std::pair<Vec2Int, Vec2Int>> rooms;
};

// The character of the tests: the real components and volumes, without sounds and skin.
inline const char* kCharacterTemplate = R"({ "name": "Player", "layer": "Player",
  "components": [
    { "type": "GridMover", "configs": "asset:movement.json" },
    { "type": "GridInput" },
    { "type": "GridMoverTail", "tailElementPrototype": "template:tail_element.template.json" },
    { "type": "PlayerBody", "input": "#GridInput", "mover": "#GridMover", "tail": "#GridMoverTail",
      "pieceTrigger": "PieceTrigger#PieceTrigger", "doorTrigger": "DoorTrigger#DoorChecker",
      "centerRef": "Model/Center" } ],
  "children": [
    { "name": "PieceTrigger", "layer": "Player", "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.3 }, { "type": "PieceTrigger" } ] },
    { "name": "DoorTrigger", "layer": "Player", "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [0.2, 1, 0.2] }, { "type": "DoorChecker" } ] },
    { "name": "Hitbox", "layer": "Player", "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [0.4, 1, 0.4] }, { "type": "PlayerHitbox" } ] },
    { "name": "Model", "children": [ { "name": "Center", "position": [0, 0.5, 0] } ] } ] })";

// A door whose volume covers its own cell, with a label and indicators.
inline const char* kDoorTemplate = R"({ "name": "Door", "layer": "Door", "components": [
    { "type": "Door", "text": "Label#TextMesh", "indicators": "Indicators#CanvasGroup" } ],
  "children": [
    { "name": "HitBox", "layer": "Door", "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [0.9, 1, 0.9] }, { "type": "DoorHitBox" } ] },
    { "name": "Label", "components": [ { "type": "TextMesh" } ] },
    { "name": "Indicators", "components": [ { "type": "CanvasGroup" } ] } ] })";

// A piece with its collider on a child, answering through a proxy.
inline const char* kPieceTemplate = R"({ "name": "Piece", "layer": "Piece", "components": [
    { "type": "CollectablePiece", "hitbox": "Hitbox#SphereCollider", "mesh": "Model#MeshRenderer" } ],
  "children": [
    { "name": "Hitbox", "layer": "Piece", "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.3 }, { "type": "PieceProxy" } ] },
    { "name": "Model", "components": [ { "type": "MeshRenderer", "mesh": "Sphere" } ] } ] })";

// A hazard that kills what walks into its cell.
inline const char* kWallTemplate = R"({ "name": "Wall", "layer": "Hazard", "components": [
    { "type": "BoxCollider", "isTrigger": true, "size": [0.9, 1, 0.9] },
    { "type": "PlayerChecker" },
    { "type": "Hazard", "checker": "#PlayerChecker", "hitBox": "#BoxCollider" } ] })";

class PlayerFixture {
  public:
    PlayerFixture() : assets(engine) {
        engine.SetFailFast(true);
        corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::AssetDatabase project(TESSEL_SOURCE_ASSETS);
        project.Load<engine::ProjectSettings>("project.json")->Apply(engine);
        engine.time().fixedDeltaTime = kDt;

        assets.Write("movement.json", R"({ "Speed": 4, "smoothTime": 0.05 })");
        assets.Write("tail_element.template.json",
                     R"({ "name": "TailElement", "components": [ { "type": "TailElement" } ] })");
        assets.Write("player.template.json", kCharacterTemplate);
        assets.Write("door.template.json", kDoorTemplate);
        assets.Write("piece.template.json", kPieceTemplate);
        assets.Write("wall.template.json", kWallTemplate);
        StartServices();

        engine::SceneObject* gridObj = engine.CreateObject("Grid");
        grid = gridObj->AddComponent<corvant::grids::WorldGrid>();
        grid->configs = std::make_shared<corvant::grids::GridConfigs>();
        scene = engine.CreateObject("Scene")->AddComponent<TestScene>();
        scene->grid = grid;
        pm::IngameSceneLink::SetActive(scene);
    }
    ~PlayerFixture() { pm::IngameSceneLink::SetActive(nullptr); }

    // The character on `cell`, started as the scene starter starts it.
    pm::Player& StartPlayer(Vec2Int cell = {0, 0}) {
        character = engine::Instantiate("player.template.json");
        character->SetPosition(grid->GridToWorld(cell));
        body = character->GetComponent<pm::PlayerBody>();
        mover = body->mover.Get();
        tail = body->tail.Get();
        player = std::make_shared<pm::Player>();
        scene->player = player;
        player->Init(*body);
        body->Init(player);
        mover->Init(*grid);
        player->startingPos = mover->GridPos();
        tail->Init(*mover, *grid);
        return *player;
    }
    // Starts the match at once: turns (the player's first swipe) and answers the start request.
    void StartMatch(Vec2 direction = {0, 1}) {
        if (mover->Direction() != direction) mover->TurnTo(direction);
        player->fsm.OnGameStart();
        scene->startMatch();
    }

    doors::Door* MakeDoor(Vec2Int cell, int32_t requirement) {
        engine::SceneObject* o = engine::Instantiate("door.template.json");
        o->SetPosition(grid->GridToWorld(cell));
        auto* door = o->GetComponent<doors::Door>();
        door->Init(requirement);
        door->OnPlayerEnteredRoom();
        return door;
    }
    pieces::CollectablePiece* MakePiece(Vec2Int cell, bool isSuper = false,
                                        bool becomesTail = true) {
        engine::SceneObject* o = engine::Instantiate("piece.template.json");
        o->SetPosition(grid->GridToWorld(cell));
        auto* piece = o->GetComponent<pieces::CollectablePiece>();
        piece->isSuper = isSuper;
        piece->becomesTail = becomesTail;
        return piece;
    }
    engine::SceneObject* MakeWall(Vec2Int cell) {
        engine::SceneObject* o = engine::Instantiate("wall.template.json");
        o->SetPosition(grid->GridToWorld(cell));
        return o;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kDt);
            RecordSounds();
        }
    }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
    // Frames until `done` holds, at most `seconds` long; whether it came to hold.
    template <class F>
    bool RunUntil(F done, float seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    float Now() const { return static_cast<float>(engine.time().time); }
    // The character's state, as its type.
    template <class S>
    bool In() const {
        return dynamic_cast<S*>(player->fsm.CurrentState().get()) != nullptr;
    }

    // Sounds that started, with the game time of the frame they were heard first.
    struct Heard {
        std::string clip;
        float time;
    };
    std::vector<Heard> heard;

    engine::Engine engine;
    fwtest::TempAssets assets;
    corvant::tessel::metagame::TesselMetagameService* meta = nullptr;
    corvant::plinth::services::audio::AudioService* audio = nullptr;
    corvant::grids::WorldGrid* grid = nullptr;
    TestScene* scene = nullptr;
    engine::SceneObject* character = nullptr;
    pm::PlayerBody* body = nullptr;
    corvant::grids::GridMover* mover = nullptr;
    corvant::tail_movement::GridMoverTail* tail = nullptr;
    std::shared_ptr<pm::Player> player;

  private:
    void StartServices() {
        for (const char* name : {"charge", "fire"})
            assets.db().Put(
                std::string("clips/") + name + ".json",
                engine::AudioClip::FromSamples(name, 1000, 1, std::vector<float>(50, 0.1f)));
        assets.Write("sfx/charge.json",
                     R"({ "kind": "Simple", "clip": "asset:clips/charge.json" })");
        assets.Write("sfx/fire.json", R"({ "kind": "Simple", "clip": "asset:clips/fire.json" })");
        assets.Write("sfx_db.json", R"({ "entries": [
            { "key": "charge", "result": "asset:sfx/charge.json" },
            { "key": "fire", "result": "asset:sfx/fire.json" } ] })");
        assets.Write("bgm_db.json", R"({ "entries": [] })");
        assets.Write("mixer.json", R"({ "master": { "name": "Master", "children": [
            { "name": "SFX" }, { "name": "Danger", "volume": -80 } ] },
            "parameters": [ { "name": "DangerBGMVolume", "group": "Danger" } ] })");
        assets.Write("events.json", R"({ "events": [] })");
        assets.Write("sfx_player.template.json", R"({ "name": "SfxPlayer", "components": [
            { "type": "AudioSource" }, { "type": "SoundEffectPlayer", "source": "#AudioSource" } ] })");
        auto& registry = fwtest::StartRegistry(
            engine, assets,
            {R"({ "type": "TesselMetagameService" })",
             R"({ "type": "EventService", "configs": "asset:events.json" })",
             R"({ "type": "AudioService", "mixer": "asset:mixer.json", "sfxDB": "asset:sfx_db.json",
                  "bgmDB": "asset:bgm_db.json", "sfxPoolStartingSize": 4,
                  "soundEffectPlayerPrototype": "template:sfx_player.template.json" })"});
        meta = registry.SafeInitializeService<corvant::tessel::metagame::TesselMetagameService>();
        auto* events =
            registry.SafeInitializeService<corvant::plinth::services::events::EventService>();
        audio = registry.SafeInitializeService<corvant::plinth::services::audio::AudioService>(
            [events](corvant::plinth::services::audio::AudioService& a) { a.Prepare(*events); });
    }
    void RecordSounds() {
        std::set<const engine::AudioSource*> now;
        for (engine::AudioSource* s : engine.FindObjectsOfType<engine::AudioSource>(true)) {
            if (!s->isPlaying()) continue;
            now.insert(s);
            if (!playing_.count(s)) heard.push_back({s->clip()->name(), Now()});
        }
        playing_ = std::move(now);
    }
    std::set<const engine::AudioSource*> playing_;
};

}  // namespace playertest

// BotPlayer: plays matches by itself through the input a player has (arrows, clicks): `tessel bot`.
// In order: key and rounding helpers; the frame hook and match start; planning a room's route in
// time and the shots along it; following the route; the per-room tally of how rooms end;
// reaction timing, turns and menu clicks.
#include "app/bot_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/hazards/spitter.h"
#include "game/ingame_scene/hazards/spitter_projectile.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_spawner.h"
#include "game/ingame_scene/rooms/room_route_finder.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "grids/vector_extensions.h"
#include "grids/world_grid.h"
#include "platform/headless/script_player.h"
#include "platform/headless/sim_script.h"

namespace tessel_app {

using corvant::plinth::services::ServiceManager;
using corvant::tessel::ingame_scene::player_module::Player;
using corvant::tessel::ingame_scene::rooms::RoomRouteFinder;
using engine::Vec2Int;

namespace {

// Rounds to the nearest integer where a plain cast would truncate, so 0.9999 becomes 1 and not 0.
Vec2Int Rounded(engine::Vec2 v) {
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}

// Expects a step along one axis; x is tested first, so a horizontal part would win over a vertical
// one.
const char* KeyFor(Vec2Int direction) {
    if (direction.x < 0) return "LeftArrow";
    if (direction.x > 0) return "RightArrow";
    return direction.y > 0 ? "UpArrow" : "DownArrow";
}

}  // namespace

void BotPlayer::Play(engine::Engine& engine, engine::FakeClock* clock, Style style,
                     uint64_t seed) {
    engine_ = &engine;
    style_ = style;
    random_.Seed(seed ^ 0x9e3779b97f4a7c15ULL);
    input_ = &engine.GetSystem<platform::headless::ScriptPlayer>();
    platform::headless::SimScript keyboard;
    keyboard.input = "keyboard";
    input_->Play(engine, std::move(keyboard), clock);
}

int32_t BotPlayer::RoomsPassed() {
    if (!ServiceManager::Instance()) return 0;
    auto* game = ServiceManager::Get<corvant::tessel::TesselGameService>();
    Scene* scene = game ? game->ActiveScene() : nullptr;
    return scene && scene->roomSpawner() ? std::max(0, scene->roomSpawner()->index() - 2) : 0;
}

void BotPlayer::BeginFrame() {
    if (!engine_ || !ServiceManager::Instance()) return;
    auto* game = ServiceManager::Get<corvant::tessel::TesselGameService>();
    Scene* scene = game ? game->ActiveScene() : nullptr;
    if (!scene) return;
    if (scene != scene_.Get()) {
        // A new scene start: a new match.
        scene_ = scene;
        plannedRoom_ = nullptr;
        route_.clear();
        deadSince_ = -1;
        talliedRoom_ = nullptr;
        talliedDeath_ = false;
        noticedStart_ = noticedRoom_ = noticedOffWay_ = -1;
        afterHelp_ = false;
    }
    PlayMatch(*scene);
}

void BotPlayer::PlayMatch(Scene& scene) {
    Player* player = scene.player();
    if (!player || !player->Body()) return;
    const int64_t frame = static_cast<int64_t>(engine_->time().frameCount);
    const std::shared_ptr<Player::State> state = player->fsm.CurrentState();
    const bool dead = dynamic_cast<Player::DeadState*>(state.get()) != nullptr;
    Tally(scene, dead);
    if (dead) {
        if (deadSince_ < 0) deadSince_ = frame;
        if (frame - deadSince_ >= kRetryDelayFrames) ClickIfShown("RetryButton");
        return;
    }
    if (auto* intro = dynamic_cast<Player::IntroState*>(state.get())) {
        // The first turn starts the match; on the first match the help screen comes up first.
        if (!intro->firedStart()) {
            if (Reacted(noticedStart_)) StartMatch(scene);
        } else if (engine::SceneObject* help =
                       platform::headless::ScriptPlayer::FindClickTarget(*engine_, "GotIt");
                   help && help->ActiveInHierarchy()) {
            if (Reacted(noticedStart_) && ClickIfShown("GotIt")) {
                afterHelp_ = true;
                noticedStart_ = -1;
            }
        }
        return;
    }
    // The walk that starts when the help screen closes takes a moment to notice.
    if (afterHelp_) {
        if (!Reacted(noticedStart_)) return;
        afterHelp_ = false;
    }
    FollowRoute(scene);
}

void BotPlayer::StartMatch(Scene& scene) {
    Room* room = scene.CurrentRoom();
    if (!room) return;
    const int64_t frame = static_cast<int64_t>(engine_->time().frameCount);
    if (frame - lastPressFrame_ < 2) return;
    const auto& mover = scene.player()->Body()->Mover();
    const Vec2Int local = mover.SnappedGridPos() - room->Position();
    firstRoom_ = true;
    Vec2Int chosen{-1, 0};
    for (Vec2Int direction : {Vec2Int{-1, 0}, Vec2Int{1, 0}}) {
        PlanRoom(*room, local, direction);
        if (!route_.empty()) {
            chosen = direction;
            break;
        }
    }
    if (route_.empty()) ++unplannedRooms_;
    // The walk begins when the game lets it (after the help screen on the first match): the
    // way in time is planned then.
    if (style_.plansInTime) plannedRoom_ = nullptr;
    PressTurn(chosen);
    noticedStart_ = -1;  // the help screen, when it comes, is the next thing to notice
}

void BotPlayer::PlanRoom(Room& room, Vec2Int local, Vec2Int direction) {
    plannedRoom_ = &room;
    lastCell_ = local + room.Position();
    routeIndex_ = 0;
    decidedIndex_ = static_cast<std::size_t>(-1);
    timedRoute_ = false;
    route_.clear();
    auto result = RoomRouteFinder::Find(room.def(), local, direction, firstRoom_);
    if (result.outcome != RoomRouteFinder::Outcome::Found) return;
    for (std::size_t i = 0; i < result.cells.size(); ++i) {
        const Vec2Int next = i + 1 < result.cells.size() ? result.cells[i + 1]
                                                         : result.cells[i] + Vec2Int{0, 1};
        route_.push_back({result.cells[i] + room.Position(), next - result.cells[i]});
    }
}

void BotPlayer::PlanInTime(Scene& scene, Room& room) {
    using corvant::tessel::ingame_scene::rooms::RoomItem;
    const auto& mover = scene.player()->Body()->Mover();
    const Vec2Int direction = Rounded(mover.Direction());
    const float speed = mover.Configs().Speed;
    const float progress = mover.MoveProgress();
    const float frameStep = speed * engine_->time().deltaTime;
    // The first centre the character reaches, and when.
    const bool beforeCentre = progress < -frameStep;
    const Vec2Int start = mover.SnappedGridPos() + (beforeCentre ? Vec2Int{} : direction);
    const float startTime = (beforeCentre ? -progress : 1.f - progress) / speed;

    const auto& rooms = scene.roomSpawner()->rooms();
    Vec2Int min = room.Position(), max = room.Position();
    for (const auto& live : rooms) {
        if (!live) continue;
        const Vec2Int half = live->def().halfSize;
        min = Vec2Int{std::min(min.x, live->Position().x + 1 - half.x),
                      std::min(min.y, live->Position().y + 1 - half.y)};
        max = Vec2Int{std::max(max.x, live->Position().x + half.x),
                      std::max(max.y, live->Position().y + half.y)};
    }
    planner_.Reset(min, max);
    for (const auto& live : rooms) {
        if (!live) continue;
        const auto& def = live->def();
        const Vec2Int at = live->Position(), lo = at + Vec2Int{1, 1} - def.halfSize,
                      hi = at + def.halfSize;
        // The first room of a match (the one at the origin) is walled along its lowest row too.
        const bool frontWall = at == Vec2Int{};
        for (int y = lo.y; y <= hi.y; ++y) {
            planner_.Block({lo.x, y});
            planner_.Block({hi.x, y});
        }
        for (int x = lo.x; x <= hi.x; ++x) {
            const bool gap = x >= at.x + def.frontHoleStart && x <= at.x + def.frontHoleEnd;
            if (!gap) planner_.Block({x, hi.y});
            if (frontWall) planner_.Block({x, lo.y});
        }
        for (const auto& e : def.entries)
            if (e.item == RoomItem::Wall || e.item == RoomItem::Door ||
                e.item == RoomItem::VertSpitter || e.item == RoomItem::HorSpitter)
                planner_.Block(at + e.pos);
    }
    AddShots(scene);
    if (scene.hazard) {
        const auto& wall = *scene.hazard;
        planner_.SetWall(wall.GridPos().y, wall.Configs().Speed);
    }

    const auto& def = room.def();
    const Vec2Int at = room.Position();
    planner_.SetRoom({at + Vec2Int{1, 1} - def.halfSize, at + def.halfSize,
                      at.x + def.frontHoleStart, at.x + def.frontHoleEnd, def.doorRequirement});
    for (const auto& e : def.entries)
        if (e.item == RoomItem::Piece &&
            std::find(visited_.begin(), visited_.end(), at + e.pos) == visited_.end())
            planner_.AddPiece(at + e.pos);
    // The door stops the character while it takes the tail, a piece every 0.05 s, and opens
    // (0.3 s); a little more for safety.
    const float doorTime = 0.4f + 0.05f * static_cast<float>(def.doorRequirement);
    plannedRoom_ = &room;
    lastCell_ = mover.SnappedGridPos();
    routeIndex_ = 0;
    decidedIndex_ = static_cast<std::size_t>(-1);
    // With room to spare when there is a way so, else as close as the hit boxes allow.
    for (const auto margins : {BotPlayerPlanner::kCareful, BotPlayerPlanner::kTight}) {
        planner_.SetMargins(margins);
        timedRoute_ = planner_.Plan(start, direction, startTime, 1.f / speed,
                                    scene.player()->PieceCount(), doorTime);
        if (timedRoute_) break;
    }
    route_.clear();
    planTime_ = engine_->time().time;
    planStart_ = startTime;
    planOffset_ = start != lastCell_ ? 1 : 0;
    if (timedRoute_) {
        // The route starts at the next centre; the cell the character is counted in comes first.
        if (start != lastCell_) route_.push_back({lastCell_, direction});
        route_.insert(route_.end(), planner_.route().begin(), planner_.route().end());
        return;
    }
    PlanRoom(room, lastCell_ - at, direction);
}

void BotPlayer::AddShots(Scene& scene) {
    using corvant::tessel::ingame_scene::hazards::Spitter;
    using corvant::tessel::ingame_scene::hazards::SpitterProjectile;
    engine::SceneObject* items = scene.roomsParent.Get();
    corvant::grids::WorldGrid* grid = scene.worldGrid.Get();
    if (!items || !grid) return;
    for (std::size_t i = 0; i < engine_->RootCount() && !shotSpeedSeen_; ++i)
        if (auto* shot = engine_->GetRoot(i)->GetComponent<SpitterProjectile>();
            shot && shot->gridMover) {
            shotSpeed_ = shot->gridMover->Configs().Speed;
            shotSpeedSeen_ = true;
        }
    for (std::size_t i = 0; i < items->ChildCount(); ++i) {
        engine::SceneObject* item = items->GetChild(i);
        if (!item->ActiveInHierarchy()) continue;
        auto* spitter = item->GetComponent<Spitter>();
        if (!spitter || !spitter->loop().IsActive()) continue;
        const engine::Sequence loop = spitter->loop();
        const float period = loop.Duration(false);
        const float shotAt = spitter->up + spitter->down;
        float next = shotAt - loop.Elapsed(false);
        if (next < 0.f) next += period;
        const Vec2Int cell = grid->WorldToGridSnapped(item->position());
        for (corvant::grids::Direction d : spitter->directions)
            planner_.AddLine(cell, corvant::plinth::utils::extensions::VectorExtensions::UnitVector(d), next, period,
                             shotSpeed_);
    }
}

void BotPlayer::FollowRoute(Scene& scene) {
    Room* room = scene.CurrentRoom();
    if (!room) return;
    const auto& mover = scene.player()->Body()->Mover();
    const Vec2Int direction = Rounded(mover.Direction());
    const Vec2Int cell = mover.SnappedGridPos();
    if (room != plannedRoom_.Get()) {
        // Plan once the character stands inside the new room's wall ring.
        const Vec2Int local = cell - room->Position();
        const Vec2Int half = room->def().halfSize;
        if (std::abs(local.x) >= half.x || local.y <= -half.y || local.y >= half.y) return;
        if (!Reacted(noticedRoom_)) return;
        noticedRoom_ = -1;
        if (plannedRoom_) firstRoom_ = false;
        visited_.clear();
        if (style_.plansInTime)
            PlanInTime(scene, *room);
        else
            PlanRoom(*room, local, direction);
        if (route_.empty()) ++unplannedRooms_;
    }
    if (route_.empty()) return;
    if (cell != lastCell_ || noticedOffWay_ >= 0) {
        lastCell_ = cell;
        visited_.push_back(cell);
        if (noticedOffWay_ < 0 && routeIndex_ + 1 < route_.size() &&
            route_[routeIndex_ + 1].cell == cell) {
            ++routeIndex_;
        } else if (routeIndex_ + 1 < route_.size()) {
            // Off the planned way (a turn that did not take): plan again from here.
            if (!Reacted(noticedOffWay_)) return;
            noticedOffWay_ = -1;
            if (style_.plansInTime)
                PlanInTime(scene, *plannedRoom_);
            else
                PlanRoom(*plannedRoom_, cell - plannedRoom_->Position(), direction);
            if (route_.empty()) return;
        } else {
            return;  // through the door
        }
    }
    const Vec2Int wanted = route_[routeIndex_].direction;
    if (wanted == direction) return;
    if (decidedIndex_ != routeIndex_) {
        decidedIndex_ = routeIndex_;
        missed_ = style_.missedTurns > 0.f && random_.Value() < style_.missedTurns;
    }
    const int64_t frame = static_cast<int64_t>(engine_->time().frameCount);
    if (missed_ || frame - lastPressFrame_ < 2) return;
    if (timedRoute_ && !OnTime(mover)) return;
    PressTurn(wanted);
}

const char* BotRoomTally::CauseName(int cause) {
    static const char* const kNames[kCauses] = {"shot",    "rising wall", "wall",
                                                "spitter", "door",        "other"};
    return cause >= 0 && cause < kCauses ? kNames[cause] : "other";
}

BotRoomTally::Cause BotRoomTally::CauseOf(const std::string& causeOfDeath) {
    if (causeOfDeath.starts_with("door")) return Door;
    const std::string what =
        causeOfDeath.starts_with("hit by ") ? causeOfDeath.substr(7) : causeOfDeath;
    // The objects that kill: a shot's hazard, the chasing wall, a room's wall, a spitter.
    if (what == "Hazard") return Shot;
    if (what == "ApproachingHazard") return RisingWall;
    if (what == "Wall") return Wall;
    if (what == "HorSpitter" || what == "VertSpitter") return Spitter;
    return Other;
}

BotRoomTally* BotPlayer::TallyOf(Scene& scene, Room& room) {
    using corvant::tessel::ingame_scene::rooms::RoomDefinitionAsset;
    if (!scene.configs) return nullptr;
    const auto& lists = scene.configs->roomConfigs;
    if (tallies_.empty()) {
        for (std::size_t i = 0; i < lists.roomQueue.size(); ++i)
            tallies_.push_back({lists.roomQueue[i].get(), static_cast<int32_t>(i)});
        for (const auto& pooled : lists.roomPool) tallies_.push_back({pooled.get(), -1});
    }
    // The spawner names its rooms Room0, Room1 ... in the order it builds them; the first ones
    // come from the fixed list, the others from the pool.
    const std::string& name = room.sceneObject().name();
    const int index = name.starts_with("Room") ? std::atoi(name.c_str() + 4) : -1;
    for (BotRoomTally& tally : tallies_) {
        const RoomDefinitionAsset* asset = tally.room;
        if (!asset) continue;
        if (index >= 0 && index < static_cast<int>(lists.roomQueue.size())
                ? tally.queueIndex == index
                : tally.queueIndex < 0 && asset->data == room.def())
            return &tally;
    }
    return nullptr;
}

void BotPlayer::Tally(Scene& scene, bool dead) {
    Room* room = scene.CurrentRoom();
    if (!room) return;
    if (room != talliedRoom_.Get()) {
        talliedRoom_ = room;
        if (BotRoomTally* tally = TallyOf(scene, *room)) ++tally->entered;
    }
    if (dead && !talliedDeath_) {
        talliedDeath_ = true;
        if (BotRoomTally* tally = TallyOf(scene, *room))
            ++tally->deaths[BotRoomTally::CauseOf(scene.player()->causeOfDeath)];
    }
}

bool BotPlayer::OnTime(const corvant::grids::GridMover& mover) const {
    // The key is read after the mover has stepped, and the turn puts the character back on the
    // centre: pressed in the frame before the centre is reached it gains the rest of that step,
    // pressed in the frame that crosses the centre it loses what lay beyond. Whichever keeps the
    // character nearer the plan's clock.
    const float speed = mover.Configs().Speed;
    const float step = speed * engine_->time().deltaTime;
    const float progress = mover.MoveProgress();
    if (progress < -2.f * step) return false;
    if (progress >= -step) return true;
    const float planned =
        planStart_ + static_cast<float>(routeIndex_) / speed - static_cast<float>(planOffset_) / speed;
    const float now = static_cast<float>(engine_->time().time - planTime_) - progress / speed;
    return now > planned;  // late: gain the rest of the step
}

bool BotPlayer::Reacted(int64_t& noticed) {
    const int64_t frame = static_cast<int64_t>(engine_->time().frameCount);
    if (noticed < 0) noticed = frame;
    return frame - noticed >= style_.reactionFrames;
}

void BotPlayer::PressTurn(Vec2Int direction) {
    platform::headless::SimScriptEvent press;
    press.key = KeyFor(direction);
    press.hold = 1;
    input_->Perform(press);
    lastPressFrame_ = static_cast<int64_t>(engine_->time().frameCount);
}

bool BotPlayer::ClickIfShown(const char* name) {
    const int64_t frame = static_cast<int64_t>(engine_->time().frameCount);
    if (frame - lastClickFrame_ < kButtonRepeatFrames) return false;
    engine::SceneObject* target = platform::headless::ScriptPlayer::FindClickTarget(*engine_, name);
    if (!target || !target->ActiveInHierarchy()) return false;
    platform::headless::SimScriptEvent click;
    click.click = name;
    input_->Perform(click);
    lastClickFrame_ = frame;
    return true;
}

}  // namespace tessel_app

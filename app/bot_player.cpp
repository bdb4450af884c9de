#include "app/bot_player.h"

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_route_finder.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "platform/headless/script_player.h"
#include "platform/headless/sim_script.h"

namespace tessel_app {

using corvant::plinth::services::ServiceManager;
using corvant::tessel::ingame_scene::player_module::Player;
using corvant::tessel::ingame_scene::rooms::RoomRouteFinder;
using engine::Vec2Int;

namespace {

Vec2Int Rounded(engine::Vec2 v) {
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}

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
    if (dynamic_cast<Player::DeadState*>(state.get())) {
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
    PressTurn(chosen);
    noticedStart_ = -1;  // the help screen, when it comes, is the next thing to notice
}

void BotPlayer::PlanRoom(Room& room, Vec2Int local, Vec2Int direction) {
    plannedRoom_ = &room;
    lastCell_ = local;
    routeIndex_ = 0;
    decidedIndex_ = static_cast<std::size_t>(-1);
    auto result = RoomRouteFinder::Find(room.def(), local, direction, firstRoom_);
    if (result.outcome == RoomRouteFinder::Outcome::Found)
        route_ = std::move(result.cells);
    else
        route_.clear();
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
        firstRoom_ = false;
        PlanRoom(*room, local, direction);
        if (route_.empty()) ++unplannedRooms_;
    }
    if (route_.empty()) return;
    const Vec2Int local = cell - plannedRoom_->Position();
    if (local != lastCell_ || noticedOffWay_ >= 0) {
        lastCell_ = local;
        if (noticedOffWay_ < 0 && routeIndex_ + 1 < route_.size() &&
            route_[routeIndex_ + 1] == local) {
            ++routeIndex_;
        } else if (routeIndex_ + 1 < route_.size()) {
            // Off the planned way (a turn that did not take): plan again from here.
            if (!Reacted(noticedOffWay_)) return;
            noticedOffWay_ = -1;
            PlanRoom(*plannedRoom_, local, direction);
            if (route_.empty()) return;
        } else {
            return;  // through the door
        }
    }
    const Vec2Int wanted = routeIndex_ + 1 < route_.size()
                               ? route_[routeIndex_ + 1] - route_[routeIndex_]
                               : Vec2Int{0, 1};
    if (wanted == direction) return;
    if (decidedIndex_ != routeIndex_) {
        decidedIndex_ = routeIndex_;
        missed_ = style_.missedTurns > 0.f && random_.Value() < style_.missedTurns;
    }
    const int64_t frame = static_cast<int64_t>(engine_->time().frameCount);
    if (!missed_ && frame - lastPressFrame_ >= 2) PressTurn(wanted);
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

/*
 * Builds one record per match from the game's events. EndOfFrame drives it: it waits for the
 * services, subscribes to the metagame service once and to each new scene, and the handlers then
 * write into the last record of matches_ while running_ is set. The high-score mark of a completed
 * match is filled in later than its other fields, at the end of the frame.
 */
#include "app/match_report.h"

#include "engine/core/engine.h"
#include "engine/platform.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/flags/internal/flag.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/metagame/tessel_match.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/tessel_game_service.h"

namespace tessel_app {

using corvant::plinth::services::ServiceManager;
namespace tessel = corvant::tessel;

// Gives the open record, or null between matches, so that events outside a match are dropped. The
// pointer can go stale when matches_ grows: use it at once and do not store it.
MatchRecord* MatchReport::Current() {
    return running_ && !matches_.empty() ? &matches_.back() : nullptr;
}

void MatchReport::Attach(tessel::metagame::TesselMetagameService& meta) {
    meta_ = &meta;
    // The first match may have started in the frame the services came up.
    if (meta.CurrentMatch()) {
        matches_.emplace_back();
        running_ = true;
    }
    meta.MatchStarted.Add(&meta, [this](tessel::metagame::TesselMatch&) {
        matches_.emplace_back();
        running_ = true;
    });
    // Only gains count: deltas of 5, -3 and 2 add 7, so spending never lowers the total.
    meta.CurrencyChanged.Add(&meta, [this](int32_t, int32_t delta) {
        if (MatchRecord* m = Current(); m && delta > 0) m->superPieces += delta;
    });
    meta.MatchCompleted.Add(&meta, [this](tessel::metagame::TesselMatch& match) {
        // A second completion without a new start finds no open record and changes nothing.
        MatchRecord* m = Current();
        if (!m) return;
        m->completed = true;
        m->score = match.GetScore();
        m->pieces = match.GetCollectedOrbs();
        if (scene_ && scene_->player()) m->causeOfDeath = scene_->player()->causeOfDeath;
        // The high-score mark is set after the completion is announced: read it at frame end.
        completedMatch_ = &match;
        running_ = false;
    });
}

void MatchReport::EndOfFrame() {
    if (!ServiceManager::Instance()) return;
    if (!meta_)
        if (auto* meta = ServiceManager::Get<tessel::metagame::TesselMetagameService>())
            Attach(*meta);
    if (completedMatch_ && !matches_.empty()) {
        matches_.back().newHighScore = completedMatch_->BeatHighScore();
        completedMatch_ = nullptr;
    }
    auto* game = ServiceManager::Get<tessel::TesselGameService>();
    tessel::ingame_scene::TesselIngameScene* scene = game ? game->ActiveScene() : nullptr;
    // Subscribes once per change of scene. Without the comparison each frame would add another
    // handler, and one room would be counted many times.
    if (scene && scene != scene_.Get()) {
        scene_ = scene;
        scene->OnNewRoom.Add(scene, [this] {
            if (MatchRecord* m = Current()) ++m->roomsPassed;
        });
    }
}

std::vector<std::string> MatchReport::RaisedFlags() {
    std::vector<std::string> out;
    if (!ServiceManager::Instance()) return out;
    auto* flags = ServiceManager::Get<corvant::plinth::services::flags::FlagService>();
    if (!flags) return out;
    for (std::size_t i = 0; i < flags->FlagCount(); ++i)
        if (flags->FlagAt(i).IsRaised()) out.push_back(flags->FlagAt(i).id());
    return out;
}

// No platform, no stored entry and an empty entry all give an empty string.
std::string MatchReport::SaveDocument(engine::Engine& engine) {
    if (!engine.platform()) return {};
    auto text = engine.platform()->preferences().GetString("TesselSaveData");
    return text ? *text : std::string();
}

}  // namespace tessel_app

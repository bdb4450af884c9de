/*
 * Polls the running match every update and writes the distance in whole metres. There is no
 * subscription: the flag service, active scene and player are looked up afresh each time, so a
 * scene change needs no handling here.
 */
#include "game/ingame_scene/ui/distance_indicator.h"

#include <cmath>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"
#include "game/flag_ids.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"

namespace corvant::tessel::ingame_scene::ui {

void DistanceIndicator::Awake() {
    text_ = GetComponent<engine::Text>();
    if (!text_)
        throw engine::InvalidOperationError("DistanceIndicator on '" + sceneObject().name() +
                                            "' needs a Text on its object");
}

void DistanceIndicator::Update() {
    auto* flags = plinth::services::ServiceManager::Get<plinth::services::flags::FlagService>();
    auto* link = player_module::IngameSceneLink::Active();
    player_module::Player* player = link ? link->ScenePlayer() : nullptr;
    const bool inMatch = flags && player && flags->IsRaised(FlagIds::GameIsInMatch);
    // The fraction is cut off, not rounded: 12.9 shows as "12m". -1 stands for no match, which
    // keeps it apart from a real distance of 0, shown as "0m".
    const int32_t metres =
        inMatch ? static_cast<int32_t>(std::trunc(player->DistanceTravelled())) : -1;
    if (metres == shown_ || !text_) return;
    shown_ = metres;
    text_->SetText(metres < 0 ? std::string() : std::to_string(metres) + "m");
}

}  // namespace corvant::tessel::ingame_scene::ui

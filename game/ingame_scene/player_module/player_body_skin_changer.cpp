#include "game/ingame_scene/player_module/player_body_skin_changer.h"

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager.h"

namespace corvant::tessel::ingame_scene::player_module {

void PlayerBodySkinChanger::Describe(engine::Fields& f) {
    f.Required("renderer", renderer);
}

void PlayerBodySkinChanger::Start() {
    auto& service =
        plinth::services::ServiceManager::Require<customization::CustomizationService>(*this);
    customizationService_ = &service;
    skinToken_ = service.ActiveSkinChanged.Add(
        this, [this](store::unlockables::UnlockableSkin& skin) { ApplySkin(skin); });
    if (store::unlockables::UnlockableSkin* skin = service.ActiveSkin()) ApplySkin(*skin);
}

void PlayerBodySkinChanger::OnDestroy() {
    if (auto* service = customizationService_.Get()) service->ActiveSkinChanged.Remove(skinToken_);
}

void PlayerBodySkinChanger::ApplySkin(store::unlockables::UnlockableSkin& skin) {
    if (engine::Renderer* r = renderer.Get()) r->SetSharedMaterial(skin.Material());
}

}  // namespace corvant::tessel::ingame_scene::player_module

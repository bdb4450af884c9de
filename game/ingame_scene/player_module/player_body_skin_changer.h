// PlayerBodySkinChanger: dresses the character's mesh in the skin the customization service says
// is worn, at start and at every change.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/customization/customization_service.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerBodySkinChanger : public engine::Component {
  public:
    engine::Ref<engine::Renderer> renderer;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    customization::CustomizationService* customizationService() const {
        return customizationService_.Get();
    }

  private:
    void ApplySkin(store::unlockables::UnlockableSkin& skin);

    engine::Ref<customization::CustomizationService> customizationService_;
    engine::EventToken skinToken_;
};

}  // namespace corvant::tessel::ingame_scene::player_module

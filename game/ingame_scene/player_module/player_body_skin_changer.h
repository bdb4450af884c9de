// PlayerBodySkinChanger: dresses the character in the skin the customization service says is
// worn, at start and at every change: the body's material, mesh and stretch, and the trail's
// colour (the trail stops for a skin without one). The body's scale in its template is its size
// in its parent's units, whatever the mesh (the built-in cylinder is twice as tall as the cube):
// the body stands on its parent's origin and the face, when given, sits on its top.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/customization/customization_service.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerBodySkinChanger : public engine::Component {
  public:
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::ParticleSystem> trail;  // optional
    engine::Ref<engine::SceneObject> face;      // optional

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    customization::CustomizationService* customizationService() const {
        return customizationService_.Get();
    }

  private:
    void ApplySkin(store::unlockables::UnlockableSkin& skin);

    engine::Ref<customization::CustomizationService> customizationService_;
    engine::EventToken skinToken_;
    engine::Vec3 bodySize_{1, 1, 1};  // the template's
};

}  // namespace corvant::tessel::ingame_scene::player_module

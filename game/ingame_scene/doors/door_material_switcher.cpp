// DoorMaterialSwitcher: the door's material switch.
#include "game/ingame_scene/doors/door_material_switcher.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::tessel::ingame_scene::doors {

// The material is declared Required, whereas ren_ and door_ are not described at all because Awake
// finds them.
void DoorMaterialSwitcher::Describe(engine::Fields& f) {
    f.Required("activated", activated);
}

void DoorMaterialSwitcher::Awake() {
    ren_ = &engine::RequireSibling<engine::Renderer>(*this);
    // The search goes through the parents, so this component has to sit within a door's hierarchy.
    door_ = &engine::Require(*this, sceneObject().GetComponentInParent<Door>(), "a Door above it");
    // Subscribed last, since the handler reads ren_.
    door_->OnCollectedEnough.AddListener(this, [this] { OnCollectedEnough(); });
}

void DoorMaterialSwitcher::OnCollectedEnough() {
    if (ren_) ren_->SetSharedMaterial(activated.shared());
}

}  // namespace corvant::tessel::ingame_scene::doors

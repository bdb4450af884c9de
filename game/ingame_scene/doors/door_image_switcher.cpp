// DoorImageSwitcher: the door's picture switch.
#include "game/ingame_scene/doors/door_image_switcher.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::tessel::ingame_scene::doors {

void DoorImageSwitcher::Describe(engine::Fields& f) {
    f.Required("activated", activated);
}

void DoorImageSwitcher::Awake() {
    img_ = &engine::RequireSibling<engine::UIImage>(*this);
    // The Door is looked up through the parents, so this component has to sit on or under the
    // door's object, beside the UIImage it changes.
    door_ = &engine::Require(*this, sceneObject().GetComponentInParent<Door>(), "a Door above it");
    door_->OnCollectedEnough.AddListener(this, [this] { OnCollectedEnough(); });
}

// One-way: nothing here puts the earlier sprite back.
void DoorImageSwitcher::OnCollectedEnough() {
    if (img_) img_->SetSprite(activated);
}

}  // namespace corvant::tessel::ingame_scene::doors

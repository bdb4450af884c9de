// DoorImageSwitcher: shows the door's activated picture on its own image once the character
// carries enough pieces for the door above it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/ingame_scene/doors/door.h"

namespace corvant::tessel::ingame_scene::doors {

class DoorImageSwitcher : public engine::Component {
  public:
    engine::SpriteRef activated;  // the picture shown once enough pieces are carried

    void Describe(engine::Fields& f) override;
    // Takes its own image and the Door in its parents and listens for enough pieces.
    void Awake() override;

    engine::UIImage* img() const { return img_.Get(); }
    Door* door() const { return door_.Get(); }

  private:
    void OnCollectedEnough();

    engine::Ref<engine::UIImage> img_;
    engine::Ref<Door> door_;
};

}  // namespace corvant::tessel::ingame_scene::doors

// DoorMaterialSwitcher: gives its own renderer the door's activated material once the character
// carries enough pieces for the door above it.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/ingame_scene/doors/door.h"

namespace corvant::tessel::ingame_scene::doors {

class DoorMaterialSwitcher : public engine::Component {
  public:
    engine::AssetRef<engine::Material> activated;  // used once enough pieces are carried

    void Describe(engine::Fields& f) override;
    // Takes its own renderer and the Door in its parents and listens for enough pieces.
    void Awake() override;

    engine::Renderer* ren() const { return ren_.Get(); }
    Door* door() const { return door_.Get(); }

  private:
    void OnCollectedEnough();

    engine::Ref<engine::Renderer> ren_;
    engine::Ref<Door> door_;
};

}  // namespace corvant::tessel::ingame_scene::doors

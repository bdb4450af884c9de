// ProjectileSegment: one segment of a spitter projectile; its overlay mesh shows once the segment
// has risen out of the ground.
#pragma once

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace corvant::tessel::ingame_scene {

class ProjectileSegment : public engine::Component {
  public:
    engine::Ref<engine::Renderer> overlay;

    void Describe(engine::Fields& f) override { f("overlay", overlay); }
};

}  // namespace corvant::tessel::ingame_scene

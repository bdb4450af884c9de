// GroundTileSpawn: the floor tile's pop-up when it starts — it rises from below its place over a
// random time with a springy ease, shrunk a little, then grows back to its own scale.
#pragma once

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"

namespace corvant::tessel::ingame_scene {

class GroundTileSpawn : public engine::Component {
  public:
    // The scale the tile starts from, as a share of its own, and how long it takes to grow back.
    static constexpr float kStartScale = 0.8f;
    static constexpr float kRegrowDuration = 0.1f;

    float minTime = 0.1f;  // seconds
    float maxTime = 0.3f;
    engine::Ease ease = engine::Ease::OutElastic;
    engine::Vec3 offset{0, -3, 0};  // local units: where the rise starts
    engine::Vec3 localScaleStart;   // recorded when the tile starts

    void Describe(engine::Fields& f) override;
    void Start() override;
};

}  // namespace corvant::tessel::ingame_scene

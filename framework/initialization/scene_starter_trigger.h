// SceneStarterTrigger: runs its scene starter once per scene load, when the scene's objects all
// exist and a duplicate registry brought by a reload has already removed itself (its Start runs
// in the first frame after the load).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/initialization/scene_starter.h"

namespace corvant::plinth::initialization {

class SceneStarterTrigger : public engine::Component {
  public:
    engine::Ref<SceneStarter> starter;

    void Describe(engine::Fields& f) override;
    void Start() override;
};

}  // namespace corvant::plinth::initialization

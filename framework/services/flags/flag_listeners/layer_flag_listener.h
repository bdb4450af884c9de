// LayerFlagListener: re-parents its object when the flags switch, keeping its world placement:
// onto a layer of the layering service, under another object (its parent moves along), or back
// under the parent it had when it started. While the flags are raised it applies loweredSetup,
// while they are lowered raisedSetup.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "framework/services/flags/internal/flag_listener_behaviour.h"

namespace corvant::plinth::services::layering {
class LayeringService;
}

namespace corvant::plinth::services::flags::flag_listeners {

class LayerFlagListener : public internal::FlagListenerBehaviour {
  public:
    enum class Target : int32_t { Layer = 0, Transform = 1, OriginalParent = 2 };

    struct Setup {
        Target TargetType = Target::Layer;
        engine::Ref<engine::SceneObject> TransformTarget;
        std::string LayerCanvasID;
        std::string LayerID;

        void Describe(engine::Fields& f);
        void ApplyTo(LayerFlagListener& listener) const;
    };

    Setup raisedSetup;
    Setup loweredSetup;

    void Describe(engine::Fields& f) override;
    engine::SceneObject* originalParent() const { return originalParent_.Get(); }

  protected:
    void Init() override;
    void OnRaised() override { loweredSetup.ApplyTo(*this); }
    void OnLowered() override { raisedSetup.ApplyTo(*this); }

  private:
    engine::Ref<engine::SceneObject> originalParent_;
    engine::Ref<layering::LayeringService> layeringService_;
};

}  // namespace corvant::plinth::services::flags::flag_listeners

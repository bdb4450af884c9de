// GenericFlagListener: runs the designer's Raised calls when the flags switch on and the Lowered
// calls when they switch off.
#pragma once

#include "engine/assets/scene_event.h"
#include "framework/services/flags/internal/flag_listener_behaviour.h"

namespace corvant::plinth::services::flags::flag_listeners {

class GenericFlagListener : public internal::FlagListenerBehaviour {
  public:
    engine::SceneEvent Raised;
    engine::SceneEvent Lowered;

    void Describe(engine::Fields& f) override {
        FlagListenerBehaviour::Describe(f);
        f("Raised", Raised);
        f("Lowered", Lowered);
    }

  protected:
    void OnRaised() override { Raised.Invoke(); }
    void OnLowered() override { Lowered.Invoke(); }
};

}  // namespace corvant::plinth::services::flags::flag_listeners

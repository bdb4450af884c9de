// ButtonFlagListener: its object's button is not interactable while the flags are raised.
#pragma once

#include "engine/core/ref.h"
#include "framework/services/flags/internal/flag_listener_behaviour.h"

namespace engine {
class Button;
}

namespace corvant::plinth::services::flags::flag_listeners {

class ButtonFlagListener : public internal::FlagListenerBehaviour {
  public:
    void Awake() override;
    engine::Button* btn() const { return btn_.Get(); }

  protected:
    void OnRaised() override;
    void OnLowered() override;

  private:
    engine::Button& Btn() const;
    engine::Ref<engine::Button> btn_;
};

}  // namespace corvant::plinth::services::flags::flag_listeners

#include "framework/services/flags/flag_listeners/button_flag_listener.h"

#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace corvant::plinth::services::flags::flag_listeners {

void ButtonFlagListener::Awake() {
    btn_ = GetComponent<engine::Button>();
}

engine::Button& ButtonFlagListener::Btn() const {
    return engine::Require(*this, btn_.Get(), "a Button on its object");
}

void ButtonFlagListener::OnRaised() {
    Btn().SetInteractable(false);
}

void ButtonFlagListener::OnLowered() {
    Btn().SetInteractable(true);
}

}  // namespace corvant::plinth::services::flags::flag_listeners

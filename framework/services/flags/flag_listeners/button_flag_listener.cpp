/*
 * Maps the flag state onto a button the other way round: raised disables it, lowered enables it.
 * Awake looks the button up once, and both reactions reach it through Btn, which throws when the
 * object has none.
 */
#include "framework/services/flags/flag_listeners/button_flag_listener.h"

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace corvant::plinth::services::flags::flag_listeners {

void ButtonFlagListener::Awake() {
    btn_ = GetComponent<engine::Button>();
}

engine::Button& ButtonFlagListener::Btn() const {
    if (!btn_)
        throw engine::InvalidOperationError("ButtonFlagListener on '" + sceneObject().name() +
                                            "' has no Button on its object");
    return *btn_;
}

void ButtonFlagListener::OnRaised() {
    Btn().SetInteractable(false);
}

void ButtonFlagListener::OnLowered() {
    Btn().SetInteractable(true);
}

}  // namespace corvant::plinth::services::flags::flag_listeners

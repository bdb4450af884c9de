/*
 * Turns button presses into alternating raise and lower calls to the flag service, passing this
 * component as the owner. Toggle picks the direction from isRaised_, which records this
 * component's own last request and not the flag's state, so the flag can stay raised through other
 * owners after SetOff.
 */
#include "framework/services/flags/flag_raisers/toggle_flag_on_button_press.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "framework/services/flags/flag_raisers/take_flag_service.h"
#include "framework/services/flags/flag_service.h"

namespace corvant::plinth::services::flags::flag_raisers {

void ToggleFlagOnButtonPress::Describe(engine::Fields& f) {
    f.Required("id", id);
}

void ToggleFlagOnButtonPress::Start() {
    flagService_ = &TakeFlagService(*this);
    button_ = &engine::RequireSibling<engine::Button>(*this);
    button_->onClick().AddListener(this, [this] { Toggle(); });
}

void ToggleFlagOnButtonPress::Toggle() {
    if (isRaised_)
        SetOff();
    else
        SetOn();
}

void ToggleFlagOnButtonPress::SetOn() {
    Service().SetFlagToRaisedBy(id, this);
    // Flag listeners run inside the call above, so during it isRaised() still gives the old value.
    isRaised_ = true;
}

void ToggleFlagOnButtonPress::SetOff() {
    Service().SetFlagToLoweredBy(id, this);
    isRaised_ = false;
}

FlagService& ToggleFlagOnButtonPress::Service() {
    // SetOn and SetOff are public and may run before Start, so the service is looked up on first
    // use.
    if (!flagService_) flagService_ = &TakeFlagService(*this);
    return *flagService_;
}

}  // namespace corvant::plinth::services::flags::flag_raisers

/*
 * Turns pointer enter and exit events into a raise and a lower of one flag, with the component as
 * owner key. Start only fetches the service, so an enter that arrives earlier is ignored and is
 * not replayed afterwards.
 */
#include "framework/services/flags/flag_raisers/raise_flag_while_mouse_over.h"

#include "engine/assets/fields.h"
#include "framework/services/flags/flag_raisers/take_flag_service.h"
#include "framework/services/flags/flag_service.h"

namespace corvant::plinth::services::flags::flag_raisers {

void RaiseFlagWhileMouseOver::Describe(engine::Fields& f) {
    f.Required("id", id);
}

void RaiseFlagWhileMouseOver::Start() {
    service_ = &TakeFlagService(*this);
}

void RaiseFlagWhileMouseOver::OnPointerEnter(engine::PointerEventData&) {
    if (service_) service_->SetFlagToRaisedBy(id, this);
}

void RaiseFlagWhileMouseOver::OnPointerExit(engine::PointerEventData&) {
    if (service_) service_->SetFlagToLoweredBy(id, this);
}

}  // namespace corvant::plinth::services::flags::flag_raisers

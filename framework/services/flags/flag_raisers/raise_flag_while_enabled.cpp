/*
 * Ties one hold on a flag to the component's enabled state, using the component as owner key.
 * Start takes the service and raises first; later enables raise again and disables lower. A
 * disable before the start finds no service and does nothing.
 */
#include "framework/services/flags/flag_raisers/raise_flag_while_enabled.h"

#include "engine/assets/fields.h"
#include "framework/services/flags/flag_raisers/take_flag_service.h"
#include "framework/services/flags/flag_service.h"

namespace corvant::plinth::services::flags::flag_raisers {

void RaiseFlagWhileEnabled::Describe(engine::Fields& f) {
    f.Required("id", id);
}

void RaiseFlagWhileEnabled::Start() {
    service_ = &TakeFlagService(*this);
    started_ = true;
    service_->SetFlagToRaisedBy(id, this);
}

void RaiseFlagWhileEnabled::OnEnable() {
    if (started_ && service_) service_->SetFlagToRaisedBy(id, this);
}

void RaiseFlagWhileEnabled::OnDisable() {
    if (service_) service_->SetFlagToLoweredBy(id, this);
}

}  // namespace corvant::plinth::services::flags::flag_raisers

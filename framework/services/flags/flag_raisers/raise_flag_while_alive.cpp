/*
 * Raises a flag at start and lowers it at destruction, with the component itself as the owner key.
 * If the start never obtained the service, service_ is empty and destruction lowers nothing.
 */
#include "framework/services/flags/flag_raisers/raise_flag_while_alive.h"

#include "engine/assets/fields.h"
#include "framework/services/flags/flag_raisers/take_flag_service.h"
#include "framework/services/flags/flag_service.h"

namespace corvant::plinth::services::flags::flag_raisers {

void RaiseFlagWhileAlive::Describe(engine::Fields& f) {
    f.Required("id", id);
}

void RaiseFlagWhileAlive::Start() {
    service_ = &TakeFlagService(*this);
    service_->SetFlagToRaisedBy(id, this);
}

void RaiseFlagWhileAlive::OnDestroy() {
    if (service_) service_->SetFlagToLoweredBy(id, this);
}

}  // namespace corvant::plinth::services::flags::flag_raisers

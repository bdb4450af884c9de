// TesselStoreState: the store section of the save document (the bought ids in purchase order).
#pragma once

#include "framework/services/stores/store_persistent_state.h"

namespace corvant::tessel::store {

class TesselStoreState : public plinth::services::stores::StorePersistentState {};

}  // namespace corvant::tessel::store

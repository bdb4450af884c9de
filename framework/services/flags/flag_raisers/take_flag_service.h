// The flag service for a raiser that starts; its absence is an error naming the raiser.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::flags::flag_raisers {

inline FlagService& TakeFlagService(const engine::Component& c) {
    return ServiceManager::Require<FlagService>(c);
}

}  // namespace corvant::plinth::services::flags::flag_raisers

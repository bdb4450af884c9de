// Brings up a service registry for framework tests: one template per service component given as
// JSON (its "type" and fields), listed in a preset, with the registry initialized over it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager.h"
#include "framework/services/service_manager_preset.h"
#include "framework/support/temp_assets.h"

namespace fwtest {

inline corvant::plinth::services::ServiceManager& StartRegistry(
    engine::Engine& engine, TempAssets& assets, const std::vector<std::string>& serviceComponents) {
    std::string list;
    for (std::size_t i = 0; i < serviceComponents.size(); ++i) {
        std::string path = "templates/service_" + std::to_string(i) + ".template.json";
        assets.Write(path, "{\"name\": \"Service" + std::to_string(i) + "\", \"components\": [" +
                               serviceComponents[i] + "]}");
        list += (i ? ", " : "") + ("\"template:" + path + "\"");
    }
    assets.Write("presets/test_services.json", "{\"services\": [" + list + "]}");
    auto* registry =
        engine.CreateObject("Services")->AddComponent<corvant::plinth::services::ServiceManager>();
    registry->SetPreset(assets.db().Load<corvant::plinth::services::ServiceManagerPreset>(
        "presets/test_services.json"));
    registry->Initialize();
    return *registry;
}

}  // namespace fwtest

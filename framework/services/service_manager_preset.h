// ServiceManagerPreset: the designer's list of service templates, each a template whose root
// carries the service component. The registry turns it into its entries.
#pragma once

#include <vector>

#include "engine/assets/asset_database.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services {

class ServiceManagerPreset : public engine::DataAsset {
  public:
    std::vector<engine::TemplateRef> services;

    void Describe(engine::Fields& f) override { f.Required("services", services); }
    void Validate() override;

    // One new entry per template, keyed by its service's id type. A template without a service,
    // or two templates for the same id type, is an error.
    ServiceManager::ServiceMap Prepare() const;
};

}  // namespace corvant::plinth::services

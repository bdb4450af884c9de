// RaiseFlagWhileEnabled: holds its flag while it is enabled, from its start on.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::flags {
class FlagService;
}

namespace corvant::plinth::services::flags::flag_raisers {

class RaiseFlagWhileEnabled : public engine::Component {
  public:
    std::string id;

    void Describe(engine::Fields& f) override;
    void Start() override;
    // The first enabling comes before the start and raises nothing by itself.
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<FlagService> service_;
    bool started_ = false;
};

}  // namespace corvant::plinth::services::flags::flag_raisers

// RaiseFlagWhileAlive: holds its flag from the moment it starts until its object is destroyed.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::flags {
class FlagService;
}

namespace corvant::plinth::services::flags::flag_raisers {

class RaiseFlagWhileAlive : public engine::Component {
  public:
    std::string id;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<FlagService> service_;
};

}  // namespace corvant::plinth::services::flags::flag_raisers

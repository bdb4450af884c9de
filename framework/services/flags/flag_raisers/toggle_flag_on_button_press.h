// ToggleFlagOnButtonPress: each press of its object's button switches its flag: raised, then
// lowered, and so on.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}
namespace corvant::plinth::services::flags {
class FlagService;
}

namespace corvant::plinth::services::flags::flag_raisers {

class ToggleFlagOnButtonPress : public engine::Component {
  public:
    std::string id;

    void Describe(engine::Fields& f) override;
    void Start() override;

    void Toggle();
    void SetOn();
    void SetOff();
    bool isRaised() const { return isRaised_; }

  private:
    FlagService& Service();
    engine::Ref<FlagService> flagService_;
    engine::Ref<engine::Button> button_;
    bool isRaised_ = false;
};

}  // namespace corvant::plinth::services::flags::flag_raisers

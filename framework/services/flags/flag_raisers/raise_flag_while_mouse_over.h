// RaiseFlagWhileMouseOver: holds its flag while the pointer is over its object's UI area.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace corvant::plinth::services::flags {
class FlagService;
}

namespace corvant::plinth::services::flags::flag_raisers {

// Both handlers pass the component itself as the owner key, so an exit gives up only this
// component's hold; the flag stays raised while another owner still holds it.
class RaiseFlagWhileMouseOver : public engine::Component,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler {
  public:
    std::string id;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

  private:
    // Empty until Start has run; both pointer handlers test it and do nothing while it is empty.
    engine::Ref<FlagService> service_;
};

}  // namespace corvant::plinth::services::flags::flag_raisers

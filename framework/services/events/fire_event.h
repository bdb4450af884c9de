// FireEvent: a scene component that fires one event of the event service by id, when asked
// (Fire, also callable from scene events) and, with autoFire, when it starts.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace corvant::plinth::services::events {

class FireEvent : public engine::Component {
  public:
    std::string eventID;
    bool autoFire = false;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void Fire();
};

}  // namespace corvant::plinth::services::events

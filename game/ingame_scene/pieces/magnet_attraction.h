// MagnetAttraction: a stand-alone pull. Every collider tagged "Piece" that enters its trigger
// volume is moved to the magnet's position over 4 s; other colliders are ignored. No game code
// creates or refers to it; designers may place it.
#pragma once

#include "engine/core/component.h"

class MagnetAttraction : public engine::Component {
  public:
    static constexpr float kPullTime = 4.f;

    void OnTriggerEnter(engine::Collider& other) override;
};

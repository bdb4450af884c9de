// LockTransformLocalPosition: keeps an object at the local position it had when it started,
// restored after all other per-frame work.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace corvant::plinth::utils::scripts {

class LockTransformLocalPosition : public engine::Component {
  public:
    void Start() override;
    void LateUpdate() override;
    engine::Vec3 pos() const { return pos_; }

  private:
    engine::Vec3 pos_{};
};

}  // namespace corvant::plinth::utils::scripts

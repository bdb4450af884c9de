// LockTransformPosition: keeps chosen axes of an object's position (local or world) where they
// were when it started, after all other per-frame work; the other axes move freely.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace corvant::plinth::utils::scripts {

class LockTransformPosition : public engine::Component {
  public:
    enum class Mode : int32_t { Local = 0, World = 1 };

    Mode mode = Mode::Local;
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void LateUpdate() override;

    engine::Vec3 startPos() const { return startPos_; }

  private:
    engine::Vec3 Read() const;
    engine::Vec3 startPos_{};
};

}  // namespace corvant::plinth::utils::scripts

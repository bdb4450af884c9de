// IGridDirectionProvider: a raw 2D direction offered every frame by a touch input component;
// GridInput reduces it to a grid direction.
#pragma once

#include "engine/math/vec.h"

namespace corvant::grids {

class IGridDirectionProvider {
  public:
    virtual ~IGridDirectionProvider() = default;
    virtual engine::Vec2 Direction() const = 0;
};

}  // namespace corvant::grids

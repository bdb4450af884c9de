// EditorGridPlace: keeps an object on a cell centre while a scene is being laid out. During play
// it does nothing; layout tools call Snap() after moving the object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "grids/world_grid.h"

namespace corvant::grids {

class EditorGridPlace : public engine::Component {
  public:
    engine::Vec2Int GridPos;
    engine::Ref<WorldGrid> grid;

    void Describe(engine::Fields& f) override {
        f("GridPos", GridPos);
        f("grid", grid);
    }
    // Finds the scene's grid when none is set, records the object's cell in GridPos and moves the
    // object onto that cell's centre. False when the scene has no grid.
    bool Snap();
};

}  // namespace corvant::grids

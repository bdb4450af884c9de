// GridSpawn: designer settings for spawning a template around a grid area. It has no behaviour
// of its own; it only records where and how.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "grids/world_grid.h"

namespace corvant::grids {

class GridSpawn : public engine::Component {
  public:
    enum class Mode : int32_t { Border = 0 };

    Mode mode = Mode::Border;
    engine::TemplateRef prototype;
    engine::Vec2Int pos;
    engine::Vec2Int halfSize;
    engine::Ref<WorldGrid> grid;

    void Describe(engine::Fields& f) override {
        f.Enum("mode", mode, {{"Border", 0}});
        f("prototype", prototype);
        f("pos", pos);
        f("halfSize", halfSize);
        f("grid", grid);
    }
};

}  // namespace corvant::grids

/*
 * Fills the registry it is given with the framework's components first and the grid layer's after
 * them, so a caller needs one call for both.
 */
#include "grids/register_components.h"

#include "engine/assets/component_registry.h"
#include "engine/core/scene_object.h"
#include "framework/register_components.h"
#include "grids/editor_grid_place.h"
#include "grids/grid.h"
#include "grids/grid_input.h"
#include "grids/grid_mover.h"
#include "grids/grid_spawn.h"
#include "grids/tail_movement/grid_mover_tail.h"
#include "grids/tail_movement/tail_element.h"
#include "grids/world_grid.h"

namespace corvant::grids {

void RegisterGridComponents(engine::ComponentRegistry& registry) {
    plinth::RegisterFrameworkComponents(registry);
    // A new component of this layer needs its own line here. ProxyFor and TriggerFor are not in
    // the list: they are templates, and only a concrete instance could be registered.
    registry.Register<WorldGrid>();
    registry.Register<Grid>();
    registry.Register<GridSpawn>();
    registry.Register<EditorGridPlace>();
    registry.Register<GridMover>();
    registry.Register<GridInput>();
    registry.Register<tail_movement::GridMoverTail>();
    registry.Register<tail_movement::TailElement>();
}

}  // namespace corvant::grids

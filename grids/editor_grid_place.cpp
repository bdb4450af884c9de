/*
 * Finds a grid once and keeps it, then takes GridPos and the snapped point from the same starting
 * position, before the object moves.
 */
#include "grids/editor_grid_place.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace corvant::grids {

bool EditorGridPlace::Snap() {
    if (!grid) grid = sceneObject().engine().FindObjectOfType<WorldGrid>();
    if (!grid) return false;
    engine::SceneObject& o = sceneObject();
    GridPos = grid->WorldToGridSnapped(o.position());
    o.SetPosition(grid->ProjectAndSnap(o.position()));
    return true;
}

}  // namespace corvant::grids

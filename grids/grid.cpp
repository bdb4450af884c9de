/*
 * Maps grid positions to world space from the object's own position and the two config axes,
 * reading the axes through one check that reports missing configs.
 */
#include "grids/grid.h"

#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::grids {

namespace {
const GridConfigs& Require(const engine::AssetRef<GridConfigs>& c, const engine::Component& owner) {
    if (!c) engine::ThrowMissing(owner, "its configs");
    return *c;
}
}  // namespace

engine::Vec3 Grid::Origin() const {
    return sceneObject().position();
}
engine::Vec3 Grid::XVector() const {
    return Require(configs, *this).X;
}
engine::Vec3 Grid::YVector() const {
    return Require(configs, *this).Y;
}

// With the default axes and an origin of (10, 0, 0), grid (2, 3) gives (12, 0, 3).
engine::Vec3 Grid::GetPosition(engine::Vec2 gridPos) const {
    const GridConfigs& c = Require(configs, *this);
    return Origin() + c.X * gridPos.x + c.Y * gridPos.y;
}

}  // namespace corvant::grids

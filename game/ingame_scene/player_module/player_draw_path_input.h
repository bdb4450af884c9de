// PlayerDrawPathInput: path steering. The player draws a path of ground tiles that starts on the
// tile under the character, one neighbouring tile at a time (stepping back ends the drawing);
// when the drawing ends the character walks the tiles one after the other and stops at the last.
// It runs in fixed physics steps.
#pragma once

#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "grids/grid_mover.h"
#include "grids/i_grid_direction_provider.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerDrawPathInput : public engine::Component, public grids::IGridDirectionProvider {
  public:
    // A tile this close to the character (world units) has been reached.
    static constexpr float kReachedDistance = 0.2f;

    // Painted onto every tile chosen for the path.
    engine::AssetRef<engine::Material> selectedMaterial;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void FixedUpdate() override;

    engine::Vec2 Direction() const override { return direction_; }
    bool playerIsDrawing() const { return playerIsDrawing_; }
    std::size_t QueuedTiles() const { return walkingQueue_.size(); }
    engine::SceneObject* QueuedTile(std::size_t i) const { return walkingQueue_[i].Get(); }

  private:
    engine::SceneObject* UpdateDrawingState();
    bool ValidateGridPosition(const engine::SceneObject& tile) const;
    void UpdateWalkingDirection();
    void DropDeadTiles();

    engine::Vec2 direction_;
    bool playerIsDrawing_ = false;
    bool drawedLastFrame_ = false;
    engine::Ref<engine::Camera> gameCamera_;
    engine::Ref<grids::GridMover> mover_;
    std::vector<engine::Ref<engine::SceneObject>> walkingQueue_;
};

}  // namespace corvant::tessel::ingame_scene::player_module

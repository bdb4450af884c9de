/*
 * Turns a drawn line of ground tiles into steering for the grid mover. Each fixed step drops
 * destroyed tiles, then tries to extend the path from the pointer; when that fails, it either
 * releases the mover or steers towards the front tile. The queue is shared by both phases, and
 * drawedLastFrame_ tells them apart: once it is false with tiles still queued, drawing stays
 * locked until the queue is empty.
 */
#include "game/ingame_scene/player_module/player_draw_path_input.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/renderer.h"

namespace corvant::tessel::ingame_scene::player_module {

using engine::Input;
using engine::SceneObject;
using engine::Vec3;

void PlayerDrawPathInput::Describe(engine::Fields& f) {
    f("selectedMaterial", selectedMaterial);
}

void PlayerDrawPathInput::Start() {
    gameCamera_ = engine::Camera::main();
    mover_ = GetComponent<grids::GridMover>();
    walkingQueue_.reserve(16);
}

SceneObject* PlayerDrawPathInput::UpdateDrawingState() {
    // A path is being walked: no new drawing until it is done.
    if (!drawedLastFrame_ && !walkingQueue_.empty()) {
        playerIsDrawing_ = false;
        return nullptr;
    }
    engine::Vec2 position;
    if (Input::GetMouseButton(0)) {
        position = Input::mousePosition();
    } else if (Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
        position = Input::GetTouch(0).position;
    } else {
        playerIsDrawing_ = false;
        return nullptr;
    }
    // The character gets no direction while a path is being drawn.
    direction_ = {};
    const engine::Camera* camera = gameCamera_.Get();
    const int ground = engine::Layers::NameToLayer("Ground");
    engine::RaycastHit hit;
    // The layer is checked before it is used as a shift count, since shifting by a negative number
    // is undefined.
    if (!camera || ground < 0 ||
        !sceneObject().engine().GetSystem<engine::PhysicsSystem>().RaycastFromCamera(
            *camera, position, hit, engine::PhysicsSystem::kInfinity, 1u << ground)) {
        playerIsDrawing_ = false;
        return nullptr;
    }
    SceneObject* tile = &hit.collider->sceneObject();
    playerIsDrawing_ = ValidateGridPosition(*tile);
    return tile;
}

bool PlayerDrawPathInput::ValidateGridPosition(const SceneObject& tile) const {
    const bool empty = walkingQueue_.empty();
    const SceneObject& reference = empty ? sceneObject() : *walkingQueue_.back();
    // With tiles one unit apart, a side neighbour is at 1 and passes, while a diagonal one at
    // about 1.41 is refused. The last tile itself, at 0, passes too, so a resting pointer keeps
    // the drawing going.
    const float d = Vec3::Distance(reference.position(), tile.position());
    // The first tile must be the one under the character; later ones neighbour the last.
    if (d > 1 || (empty && d >= 1)) return false;
    if (walkingQueue_.size() < 2) return true;
    // No stepping back onto the tile before the last.
    return Vec3::Distance(tile.position(), walkingQueue_[walkingQueue_.size() - 2]->position()) >=
           1;
}

void PlayerDrawPathInput::DropDeadTiles() {
    // A tile destroyed with its room cannot be walked to.
    walkingQueue_.erase(std::remove_if(walkingQueue_.begin(), walkingQueue_.end(),
                                       [](const engine::Ref<SceneObject>& t) { return !t; }),
                        walkingQueue_.end());
}

void PlayerDrawPathInput::UpdateWalkingDirection() {
    if (!walkingQueue_.empty()) {
        const Vec3 own = sceneObject().position();
        const Vec3 target = walkingQueue_.front()->position();
        if (Vec3::Distance(target, own) < kReachedDistance) {
            // If more tiles follow, the old direction stays for this step and the next step aims
            // at the new front tile.
            walkingQueue_.erase(walkingQueue_.begin());
        } else {
            const Vec3 v = target - own;
            // Only the larger axis is kept, so an offset of 0.9 in x and 0.1 in z steers purely
            // along x; a tie goes to z.
            direction_ =
                std::abs(v.x) > std::abs(v.z) ? engine::Vec2{v.x, 0} : engine::Vec2{0, v.z};
        }
    }
    if (walkingQueue_.empty()) {
        direction_ = {};
        if (grids::GridMover* m = mover_.Get()) m->canMove = false;
    }
}

void PlayerDrawPathInput::FixedUpdate() {
    // Has to come first, because the code below dereferences queued tiles without checking them.
    DropDeadTiles();
    SceneObject* tile = UpdateDrawingState();
    if (playerIsDrawing_ && tile) {
        if (auto* renderer = tile->GetComponentInChildren<engine::Renderer>())
            if (selectedMaterial) renderer->SetSharedMaterial(selectedMaterial.shared());
        // A pointer resting on one tile for several steps queues it once.
        if (walkingQueue_.empty() || walkingQueue_.back().Get() != tile)
            walkingQueue_.emplace_back(tile);
        drawedLastFrame_ = true;
        return;
    }
    if (!walkingQueue_.empty() && drawedLastFrame_) {
        // The first step after drawing only releases the mover; steering starts on the next one,
        // when the flag is down.
        if (grids::GridMover* m = mover_.Get()) m->canMove = true;
    } else {
        UpdateWalkingDirection();
    }
    drawedLastFrame_ = false;
}

}  // namespace corvant::tessel::ingame_scene::player_module

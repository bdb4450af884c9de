// CollectablePiece: a piece the character picks up. When the character's piece trigger reports
// it, the piece switches its hit volume off (it cannot be collected twice), plays its collection
// animation (a punch of its mesh, then it shrinks while it flies into the character), a super
// piece pays one coin at once, and one second after it has shrunk the piece switches itself off.
// It stays in the scene, switched off, until the scene is reloaded.
#pragma once

#include "engine/assets/scene_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace corvant::tessel::ingame_scene::player_module {
class Player;
class PlayerBody;
}  // namespace corvant::tessel::ingame_scene::player_module

namespace corvant::tessel::ingame_scene::pieces {

class CollectablePiece : public engine::Component {
  public:
    static constexpr float kPunchTime = 0.2f;
    static constexpr float kShrinkTime = 0.25f;
    static constexpr float kDeactivateDelay = 1.f;
    static constexpr float kFlightSmoothTime = 0.125f;

    engine::SceneEvent CollectedEvent;
    engine::Ref<engine::Collider> hitbox;
    // Its object is the one punched when the piece is collected.
    engine::Ref<engine::Renderer> mesh;
    bool isSuper = false;
    bool becomesTail = true;

    void Describe(engine::Fields& f) override;
    void Update() override;

    bool BecomesTail() const { return becomesTail; }
    // Called by the Player before it counts the piece.
    virtual void CollectedBy(player_module::Player& player);
    // Once collected, a piece is never collected again, even if another of its colliders
    // comes into the character's volume after the hitbox went off.
    bool Collected() const { return collected_; }

    player_module::Player* player() const { return player_; }
    bool goToPlayer() const { return goToPlayer_; }

  private:
    void OnPunched();

    player_module::Player* player_ = nullptr;  // lives as long as the scene the piece is in
    engine::Ref<player_module::PlayerBody> body_;
    bool collected_ = false;
    bool goToPlayer_ = false;
    engine::Vec3 dampVel_;
};

}  // namespace corvant::tessel::ingame_scene::pieces

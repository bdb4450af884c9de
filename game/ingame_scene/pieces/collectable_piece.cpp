/*
 * Runs a piece's collection as a chain of timed steps. CollectedBy marks the piece and starts a
 * punch, whose completion starts the shrink and lets Update fly the piece to the body; the
 * shrink's completion starts the delay that ends in switching off. Until then Update does nothing.
 */
#include "game/ingame_scene/pieces/collectable_piece.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/smooth_damp.h"
#include "engine/tween/tweens.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/metagame/tessel_metagame_service.h"

namespace corvant::tessel::ingame_scene::pieces {

void CollectablePiece::Describe(engine::Fields& f) {
    f("CollectedEvent", CollectedEvent);
    f.Required("hitbox", hitbox);
    f("mesh", mesh);
    f("isSuper", isSuper);
    f("becomesTail", becomesTail);
}

void CollectablePiece::CollectedBy(player_module::Player& player) {
    // Player::OnObjectEntered tests this flag first, so it is set before the event below can run
    // other code.
    collected_ = true;
    player_ = &player;
    body_ = player.Body();
    // Off first, so that the piece is never collected twice, whatever happens below.
    if (engine::Collider* c = hitbox.Get()) c->SetEnabled(false);
    CollectedEvent.Invoke();

    // The mesh is optional; without one the piece's own object is punched.
    engine::SceneObject& punched = mesh ? mesh->sceneObject() : sceneObject();
    engine::Tweens::PunchScale(punched, {1, 1, 1}, kPunchTime, 0, 0.5f)
        .SetLink(this)
        .OnComplete([this] { OnPunched(); });

    if (isSuper) {
        auto* meta = plinth::services::ServiceManager::Get<metagame::TesselMetagameService>();
        if (!meta)
            throw engine::InvalidOperationError(
                "a super piece was collected, but there is no TesselMetagameService to pay it");
        meta->GainCurrency(1);
    }
}

// Counted from the pickup, the punch ends at 0.2 s, the shrink at 0.45 s, and the object goes
// inactive at about 1.45 s.
void CollectablePiece::OnPunched() {
    engine::Tweens::Scale(sceneObject(), 0.f, kShrinkTime)
        .SetEase(engine::Ease::InExpo)
        .SetLink(this)
        .OnComplete([this] {
            sceneObject().engine().routines().WaitThenDo(
                *this, kDeactivateDelay, [this] { sceneObject().SetActive(false); });
        });
    // Set as the shrink begins, not when it ends, so that the piece flies and shrinks together.
    goToPlayer_ = true;
}

void CollectablePiece::Update() {
    if (!goToPlayer_) return;
    player_module::PlayerBody* body = body_.Get();
    // With the body gone the piece stays where it is, while the shrink and the switch-off carry
    // on.
    if (!body) return;
    engine::SceneObject& o = sceneObject();
    // The target is read anew each frame, so the piece follows a moving character; dampVel_
    // carries the speed from one frame to the next.
    o.SetPosition(engine::SmoothDamp(o.position(), body->Center(), dampVel_, kFlightSmoothTime,
                                     engine::Time::deltaTime()));
}

}  // namespace corvant::tessel::ingame_scene::pieces

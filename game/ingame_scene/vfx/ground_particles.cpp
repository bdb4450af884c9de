/*
 * Fits the particle systems found under this object's children to a room's width. Start gathers
 * them, subscribes to the scene's new-room event and sizes them once; later events run UpdateSizes
 * again until OnDestroy removes the subscription.
 */
#include "game/ingame_scene/vfx/ground_particles.h"

#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/tessel_game_service.h"

namespace corvant::tessel::ingame_scene::vfx {

void GroundParticles::Describe(engine::Fields& f) {
    f("isNext", isNext);
}

void GroundParticles::Start() {
    systems_.clear();
    for (std::size_t i = 0; i < sceneObject().ChildCount(); ++i)
        for (auto* ps :
             sceneObject().GetChild(i)->GetComponentsInChildren<engine::ParticleSystem>(true))
            systems_.emplace_back(ps);
    auto* game = plinth::services::ServiceManager::Get<TesselGameService>();
    gameScene_ = game ? game->ActiveScene() : nullptr;
    if (!gameScene_) engine::ThrowMissing(*this, "an active in-game scene");
    token_ = gameScene_->OnNewRoom.Add(this, [this] { UpdateSizes(); });
    UpdateSizes();
    for (auto& ps : systems_)
        if (ps) {
            // Restarted only after sizing, so the effect begins with the new shape.
            ps->Stop(true);
            ps->Play();
        }
}

void GroundParticles::UpdateSizes() {
    if (!gameScene_) return;
    rooms::Room* room = isNext ? gameScene_->NextRoom() : gameScene_->CurrentRoom();
    if (!room) return;
    // A width of 9 gives (9 - 2) * 0.5 = 3.5 and a spread of 1 / 3.5, about 0.29. A width of 2
    // gives radius 0, where the spread becomes 0 instead of a division by zero.
    const float radius = (static_cast<float>(room->Size().x) - 2.f) * 0.5f;
    for (auto& ps : systems_) {
        if (!ps) continue;
        ps->SetShapeRadius(radius);
        ps->SetShapeRadiusSpread(radius > 0 ? 1.f / radius : 0.f);
    }
}

void GroundParticles::OnDestroy() {
    if (gameScene_) gameScene_->OnNewRoom.Remove(token_);
}

}  // namespace corvant::tessel::ingame_scene::vfx

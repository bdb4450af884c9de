// Hazard: kills what it touches. Its checker reports every hittable object whose collider enters
// the hazard's trigger volume, and the hazard calls HitBy on it once per entry. Hazards sit on the
// approaching hazard, on spitters and their projectiles, on walls and in door hierarchies; a door
// that opens switches its hazards' hit volumes off and moves them out of the way (Hide).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/ingame_scene/player_module/i_hittable.h"
#include "game/ingame_scene/player_module/player_checker.h"
#include "grids/interactable_objects/i_trigger_listener.h"

namespace corvant::tessel::ingame_scene::hazards {

class Hazard : public engine::Component,
               public interactable_objects::ITriggerListener<player_module::IHittable> {
  public:
    static constexpr float kHideTime = 0.3f;

    engine::Ref<player_module::PlayerChecker> checker;
    engine::Ref<engine::Collider> hitBox;
    engine::Vec3 hideOffset{0, -1, 0};
    bool isProjectile = false;

    void Describe(engine::Fields& f) override;
    void Start() override;

    bool IsProjectile() const { return isProjectile; }
    void DisableHitbox();
    // Moves the hazard by hideOffset from where it stands, over 0.3 s.
    engine::Tween Hide();

    void OnObjectEntered(player_module::IHittable& obj) override { obj.HitBy(*this); }
    void OnObjectLeft(player_module::IHittable&) override {}
};

}  // namespace corvant::tessel::ingame_scene::hazards

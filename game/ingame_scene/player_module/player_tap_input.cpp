/*
 * Steers by tapping the scene: a press casts a ray from the main camera, and the offset from the
 * character to the hit point becomes the direction. That direction lasts one frame, since each
 * Update clears it first.
 */
#include "game/ingame_scene/player_module/player_tap_input.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace corvant::tessel::ingame_scene::player_module {

void PlayerTapInput::Describe(engine::Fields& f) {
    f("mask", mask);
    f("xVec", xVec);
    f("yVec", yVec);
    if (!f.loading()) return;
    // Rebuilt from the names on loading; layers 3 and 5, for example, give 8 | 32 = 40.
    layerMask_ = 0;
    for (const std::string& name : mask) {
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) f.Fail("no layer is named \"" + name + "\"");
        layerMask_ |= 1u << layer;
    }
}

bool PlayerTapInput::TouchHitUi() const {
    const auto* events = sceneObject().engine().FindSystem<engine::EventSystem>();
    // Without an event system, no tap counts as a UI tap.
    return events && events->currentSelectedGameObject() != nullptr;
}

engine::Vec2 PlayerTapInput::CalculateVector(engine::Vec3 delta) const {
    // With xVec (1, 0, 0) and yVec (0, 0, 1), an offset of (2, 0, -3) becomes (2, -3). The result
    // is not normalised.
    return {engine::Vec3::Dot(xVec, delta), engine::Vec3::Dot(yVec, delta)};
}

void PlayerTapInput::Update() {
    direction_ = {};
    if (!engine::Input::GetMouseButtonDown(0) || TouchHitUi()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    auto& physics = sceneObject().engine().GetSystem<engine::PhysicsSystem>();
    if (!physics.RaycastFromCamera(*camera, engine::Input::mousePosition(), hit,
                                   engine::PhysicsSystem::kInfinity, layerMask_))
        return;
    direction_ = CalculateVector(hit.point - sceneObject().position());
}

}  // namespace corvant::tessel::ingame_scene::player_module

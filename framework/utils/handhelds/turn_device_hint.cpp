/*
 * Weighs touch support and screen shape against the hint's own active flag at every update,
 * keeping no state between frames.
 */
#include "framework/utils/handhelds/turn_device_hint.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"

namespace corvant::plinth::utils::handhelds {

void TurnDeviceHint::Describe(engine::Fields& f) {
    f.Required("hint", hint);
}

void TurnDeviceHint::Update() {
    if (!hint) return;
    engine::Engine& e = sceneObject().engine();
    const engine::Vec2Int screen = e.GetSystem<engine::RenderSystem>().screenSize();
    // Strictly wider: on a touch device 801 x 800 shows the hint, while a square 800 x 800 hides
    // it.
    const bool show = e.GetSystem<engine::InputSystem>().touchSupported() && screen.x > screen.y;
    // Comparing with the object's own flag limits SetActive to real changes.
    if (hint->activeSelf() != show) hint->SetActive(show);
}

}  // namespace corvant::plinth::utils::handhelds

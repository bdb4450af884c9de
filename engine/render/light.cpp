/*
 * Exposes the light's colour, intensity and ambient colour to Fields by name, and adds the light
 * to the RenderSystem when enabled, removing it when disabled.
 */
#include "engine/render/light.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

void Light::Describe(Fields& f) {
    f("color", color_);
    f("intensity", intensity_);
    f("ambient", ambient_);
}

void Light::OnEnable() {
    sceneObject().engine().GetSystem<RenderSystem>().Add(this);
}
void Light::OnDisable() {
    sceneObject().engine().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace engine

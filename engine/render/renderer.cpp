/*
 * Picks the material a renderer draws with, from its own copy down to the default, and enters the
 * renderer in the render system while it is enabled.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    if (instance_) return instance_;
    if (shared_) return shared_;
    if (asset_) return asset_.shared();
    return Material::Default();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // The own copy outranks the shared one, so without this reset `m` would stay hidden.
    instance_ = nullptr;
    shared_ = std::move(m);
}

Material& Renderer::material() {
    if (!instance_) instance_ = sharedMaterial()->Instantiate();
    return *instance_;
}

void Renderer::Describe(Fields& f) {
    f("material", asset_);
    f("sortingOrder", sortingOrder_);
}

void Renderer::OnEnable() {
    sceneObject().engine().GetSystem<RenderSystem>().Add(this);
}
void Renderer::OnDisable() {
    sceneObject().engine().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace engine

/*
 * Puts the mesh choice ahead of the fields that Renderer describes itself.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

void MeshRenderer::Describe(Fields& f) {
    f("mesh", mesh_);
    Renderer::Describe(f);
}

}  // namespace engine

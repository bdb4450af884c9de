/*
 * Ties each mesh name to its MeshId value, then adds Renderer's own fields.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

void MeshRenderer::Describe(Fields& f) {
    f.Enum("mesh", mesh_, {{"Cube", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Quad", 3}, {"Arrow", 4}});
    Renderer::Describe(f);
}

}  // namespace engine

/*
 * Adds the sprite's own fields ahead of those of the base renderer.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Describe(Fields& f) {
    f("sprite", sprite_);
    f("color", color_);
    f("flipX", flipX_);
    f("flipY", flipY_);
    Renderer::Describe(f);
}

}  // namespace engine

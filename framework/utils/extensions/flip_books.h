// Flip-books: timed routines that show a list of sprites one after another, each for
// `timePerSprite` seconds, starting again after the last one, forever (until the host is
// switched off or destroyed, or the routine is stopped). An empty list is an invalid-operation
// error at once, on the routine's first step.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routines.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"

namespace corvant::plinth::utils::extensions {

// On a UI image; the routine is hosted by the image itself, not by `me`.
engine::RoutineHandle AnimateImage(engine::Component& me, engine::UIImage& img, float timePerSprite,
                                   std::vector<engine::SpriteRef> sprites);
// On a sprite renderer, hosted by `me`.
engine::RoutineHandle AnimateSprite(engine::Component& me, engine::SpriteRenderer& renderer,
                                    float timePerSprite, std::vector<engine::SpriteRef> sprites);

}  // namespace corvant::plinth::utils::extensions

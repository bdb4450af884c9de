/*
 * Both entry points pass through Flip, which checks the sprite list and then starts an interval
 * routine that picks a sprite from the step number.
 */
#include "framework/utils/extensions/flip_books.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::extensions {

namespace {

template <class Target>
engine::RoutineHandle Flip(engine::Component& host, Target& target, float timePerSprite,
                           std::vector<engine::SpriteRef> sprites, const char* what) {
    // Checked before the routine starts, since the modulo below would otherwise divide by zero.
    if (sprites.empty())
        throw engine::InvalidOperationError(
            std::string(what) + " on '" + target.sceneObject().name() + "' has no sprites to show");
    engine::Ref<Target> ref(&target);
    return host.sceneObject().engine().routines().EveryInterval(
        host, timePerSprite, [ref, sprites = std::move(sprites)](uint32_t step) {
            // The target can be gone while a different host keeps the routine running, so it is
            // looked up on every step. With three sprites, step 4 shows index 4 % 3 = 1.
            if (Target* t = ref.Get()) t->SetSprite(sprites[step % sprites.size()]);
        });
}

}  // namespace

engine::RoutineHandle AnimateImage(engine::Component&, engine::UIImage& img, float timePerSprite,
                                   std::vector<engine::SpriteRef> sprites) {
    return Flip(img, img, timePerSprite, std::move(sprites), "AnimateImage");
}

engine::RoutineHandle AnimateSprite(engine::Component& me, engine::SpriteRenderer& renderer,
                                    float timePerSprite, std::vector<engine::SpriteRef> sprites) {
    return Flip(me, renderer, timePerSprite, std::move(sprites), "AnimateSprite");
}

}  // namespace corvant::plinth::utils::extensions

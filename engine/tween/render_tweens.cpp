/*
 * Tweens a renderer's colour or alpha through its own material copy, so objects sharing the
 * material keep their look.
 */
#include "engine/tween/render_tweens.h"

#include <string>

#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"

namespace engine {

Tween RenderTweens::Color(Renderer& renderer, std::string_view colorName, engine::Color to,
                          float duration) {
    // The lambdas call material() each time instead of keeping its reference, because
    // SetSharedMaterial can drop the copy in mid-tween.
    Renderer* r = &renderer;
    // Colour names are short, so these copies stay in the string's own buffer.
    return Tweens::To([r, name = std::string(colorName)] { return r->material().GetColor(name); },
                      [r, name = std::string(colorName)](engine::Color c) {
                          r->material().SetColor(name, c);
                      },
                      to, duration)
        .SetTarget(r);
}

Tween RenderTweens::Fade(Renderer& renderer, float alpha, float duration) {
    Renderer* r = &renderer;
    // Reading the alpha already goes through material(), so the getter too can create the copy.
    return Tweens::To([r] { return r->material().alpha(); },
                      [r](float a) { r->material().SetAlpha(a); }, alpha, duration)
        .SetTarget(r);
}

}  // namespace engine

// Tween shortcuts for renderers: a named colour of the material ("_Color", "_EmissionColor", ...)
// and the alpha of its main colour. They write the renderer's own material (made on first write),
// so other objects sharing the asset keep theirs, and are bound to the renderer.
#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {

class Renderer;

class RenderTweens {
  public:
    static Tween Color(Renderer& renderer, std::string_view colorName, engine::Color to,
                       float duration);
    static Tween Fade(Renderer& renderer, float alpha, float duration);
};

}  // namespace engine

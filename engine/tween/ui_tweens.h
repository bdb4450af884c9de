// Tween shortcuts for the UI layer: a canvas group's alpha and a rect's anchored position. Each
// is bound to the component it animates.
#pragma once

#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class RectTransform;

class UiTweens {
  public:
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween AnchorMove(RectTransform& rect, Vec2 to, float duration);
};

}  // namespace engine

/*
 * Each tween reads and writes its component through lambdas that capture a plain pointer, so they
 * don't keep the component alive; SetTarget ties the tween to that same component.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(g);
}

Tween UiTweens::AnchorMove(RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition(); },
                      [r](Vec2 p) { r->SetAnchoredPosition(p); }, to, duration)
        .SetTarget(r);
}

}  // namespace engine

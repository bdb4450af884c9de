/*
 * Lists the group's fields and, when loading, rejects an alpha outside 0 to 1, where SetAlpha
 * clamps it.
 */
#include "engine/ui/canvas_group.h"

#include "engine/assets/fields.h"

namespace engine {

void CanvasGroup::Describe(Fields& f) {
    f("alpha", alpha_);
    f("interactable", interactable_);
    f("blocksRaycasts", blocksRaycasts_);
    f("ignoreParentGroups", ignoreParentGroups_);
    if (f.loading() && (alpha_ < 0 || alpha_ > 1)) f.Fail("alpha must lie between 0 and 1");
}

}  // namespace engine

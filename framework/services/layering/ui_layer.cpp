/*
 * A layer's sort element is resolved lazily: the sibling lookup runs only while the kept reference
 * is empty.
 */
#include "framework/services/layering/ui_layer.h"

#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::layering {

utils::sort_groups::SortedInsertElement& UILayer::SortElement() {
    if (!sortElement_)
        sortElement_ = &engine::RequireSibling<utils::sort_groups::SortedInsertElement>(*this);
    return *sortElement_;
}

}  // namespace corvant::plinth::services::layering

/*
 * Looks up the layer's sort element on first use and keeps it for later calls.
 */
#include "framework/services/layering/ui_layer.h"

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::layering {

utils::sort_groups::SortedInsertElement& UILayer::SortElement() {
    if (!sortElement_) {
        sortElement_ = sceneObject().GetComponent<utils::sort_groups::SortedInsertElement>();
        // The return below dereferences the element, so a layer object built without one must stop
        // here.
        if (!sortElement_)
            throw engine::InvalidOperationError("layer '" + sceneObject().name() +
                                                "' has no SortedInsertElement");
    }
    return *sortElement_;
}

}  // namespace corvant::plinth::services::layering

/*
 * Reparents an object under a layer's object. A null layer, such as a lookup gives when no default
 * layer is set, throws before the object is touched.
 */
#include "framework/services/layering/layering_extensions.h"

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "framework/services/layering/ui_layer.h"

namespace corvant::plinth::services::layering {

void LayeringExtensions::MoveToLayer(engine::SceneObject& obj, UILayer* layer) {
    if (!layer)
        throw engine::KeyNotFoundError("cannot move '" + obj.name() +
                                       "' onto a layer: there is no such layer");
    obj.SetParent(&layer->sceneObject(), true);
}

}  // namespace corvant::plinth::services::layering

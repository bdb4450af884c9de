/*
 * Looks up the service and the layer afresh on each call, so Move can be called again after the
 * ids change to put the object on another layer.
 */
#include "framework/services/layering/auto_move_to_layer.h"

#include "engine/core/scene_object.h"
#include "framework/services/layering/layering_extensions.h"
#include "framework/services/layering/layering_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::layering {

void AutoMoveToLayer::Move() {
    auto& service = ServiceManager::Require<LayeringService>(*this);
    LayeringExtensions::MoveToLayer(sceneObject(), service.GetLayer(canvasID, layerID));
}

}  // namespace corvant::plinth::services::layering

#include "framework/initialization/scene_starter.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::initialization {

void SceneStarter::Describe(engine::Fields& f) {
    f("defaultServiceManager", defaultServiceManager);
}

void SceneStarter::BeginStartupSequence() {
    InitializeServiceManager();
    StartScene();
}

void SceneStarter::InitializeServiceManager() {
    if (!services::ServiceManager::Instance()) {
        // The field may stay unset in a scene that loads while a registry is already running; it
        // is needed only when there is none.
        if (!defaultServiceManager)
            throw engine::InvalidOperationError(
                "no service registry is running and the scene starter on '" + sceneObject().name() +
                "' has none to start");
        defaultServiceManager->Initialize();
    }
    InitializeServices();
}

}  // namespace corvant::plinth::initialization

// SceneStarter: brings a scene up. It makes sure the service registry is active (initializing the
// one placed in the scene on the first load), asks its subclass for the services, then starts the
// scene. The SceneStarterTrigger runs it once per scene load.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::initialization {

class SceneStarter : public engine::Component {
  public:
    void BeginStartupSequence();
    static void InitializeDefaults() {}

    void Describe(engine::Fields& f) override;

  protected:
    virtual void InitializeServices() = 0;
    virtual void StartScene() = 0;

    engine::Ref<services::ServiceManager> defaultServiceManager;

  private:
    void InitializeServiceManager();
};

}  // namespace corvant::plinth::initialization

// PopupButton<T>: a button that opens the popup of class T, or returns the one already shown.
// PreparePopup runs on a newly made popup only, before the popup's OnInit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::popups {

template <class T>
class PopupButton : public engine::Component {
  public:
    void Start() override {
        button_ = &engine::RequireSibling<engine::Button>(*this);
        button_->onClick().AddListener(this, [this] { SpawnPopup(); });
        OnInit();
    }

    engine::Button* button() const { return button_.Get(); }

  protected:
    virtual void OnInit() = 0;
    virtual void PreparePopup(T&) {}

  private:
    void SpawnPopup() {
        GetService().template SpawnOrGetPopup<T>([this](T& popup) { PreparePopup(popup); });
    }
    PopupService& GetService() {
        if (!popupService_) popupService_ = &ServiceManager::Require<PopupService>(*this);
        return *popupService_;
    }

    engine::Ref<PopupService> popupService_;
    engine::Ref<engine::Button> button_;
};

}  // namespace corvant::plinth::services::popups
